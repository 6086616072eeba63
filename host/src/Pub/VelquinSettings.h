// What the stand-in's publishing utilities answer: the drawing settings that the tool's project and
// tests give them. The settings are process-wide, as the host's drawing settings are.
#pragma once

namespace pavix::standin {

// The angle format and decimals that Velquin::GetAngleFormat gives (defaults 0 and 3).
void setAngleFormat(int format, int precision);
// The north direction that Velquin::GetNorthDirection gives, radians (default pi/2).
void setNorthDirection(double radians);
// The printed coordinates of Velquin::TransCoord: the translation (dx, dy) added after the
// rotation (radians, counter-clockwise), then x and y swapped when asked. Default: identity.
void setCoordTranslation(double dx, double dy);
void setCoordRotation(double radians);
void setCoordSwapXY(bool swap);
// Every setting back to its default.
void resetVelquin();

}  // namespace pavix::standin
