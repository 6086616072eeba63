// The world extent of a drawing and the canvas around it.
#include "writers/DrawingExtent.h"

namespace quillet::cli {

SvgCanvas canvasAround(const WorldBox& box, double padX, double padY, double width, double margin,
                       double verticalExaggeration) {
  return SvgCanvas(box.x.lo - padX, box.x.hi + padX, box.y.lo - padY, box.y.hi + padY, width, margin,
                   verticalExaggeration);
}

}  // namespace quillet::cli
