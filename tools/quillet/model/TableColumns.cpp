// Headings, group headings and quantities of the columns of the seven tables.
#include "model/TableColumns.h"

#include <map>

namespace quillet::cli {

namespace {

// Holds the column layouts of the tables as constant lists and finds them by a table's kind. Each
// row ties a field name to an English heading, a Chinese heading, a group heading, a quantity that
// decides the unit, and a flag that is false on the spare columns. tableColumns maps a kind to its
// list, and columnInfo searches that list for one field. tableTitle keeps a separate list of the
// same kinds, so a new table needs an entry in both places.
constexpr Quantity kText = Quantity::None;
// Covers coordinates, elevations and radii as well as distances, so their unit follows the
// project's unit system.
constexpr Quantity kLength = Quantity::Length;
// Just the two area columns of the widening table use this.
constexpr Quantity kArea = Quantity::Area;
constexpr Quantity kAngle = Quantity::Angle;
// Serves both grades and cross slopes; like an angle, a percentage keeps its symbol in every unit
// system.
constexpr Quantity kPercent = Quantity::Percent;

// The horizontal curve table is headed as the "line, curve and turning-angle" table of Chinese
// drawings: JD, its stake and coordinates, the turning angle, the curve elements, the stakes of
// the curve's main points, and the straight with its direction.
const std::vector<ColumnInfo> kCurveColumns = {
    {"cell1", "JD", "交点号", "", kText, true},
    {"cell2", "JD stake", "交点桩号", "", kText, true},
    {"cell3", "X", "X", "交点坐标", kLength, true},
    {"cell4", "Y", "Y", "交点坐标", kLength, true},
    {"cell5", "Turning angle left", "左偏", "转角值", kAngle, true},
    {"cell6", "Turning angle right", "右偏", "转角值", kAngle, true},
    {"cell7", "Radius", "半径 R", "曲线要素", kLength, true},
    {"cell8", "Transition parameter", "缓和曲线参数 A", "曲线要素", kLength, true},
    {"cell9", "Transition length", "缓和曲线长度 Ls", "曲线要素", kLength, true},
    {"cell10", "Tangent length", "切线长度 T", "曲线要素", kLength, true},
    {"cell11", "Curve length", "曲线长度 L", "曲线要素", kLength, true},
    {"cell12", "External distance", "外距 E", "曲线要素", kLength, true},
    {"cell13", "Tangent-curve difference", "校正值 J", "曲线要素", kLength, true},
    {"cell14", "Transition start", "第一缓和曲线起点", "曲线主点桩号", kText, true},
    {"cell15", "Transition end / arc start", "第一缓和曲线终点或圆曲线起点", "曲线主点桩号", kText, true},
    {"cell16", "Arc middle", "圆曲线中点", "曲线主点桩号", kText, true},
    {"cell17", "Arc end", "圆曲线终点", "曲线主点桩号", kText, true},
    {"cell18", "Second arc start", "第二圆曲线起点", "曲线主点桩号", kText, true},
    {"cell19", "Second arc middle", "第二圆曲线中点", "曲线主点桩号", kText, true},
    {"cell20", "Second arc end / transition start", "第二缓和曲线起点或圆曲线终点", "曲线主点桩号", kText, true},
    {"cell21", "Transition end", "第二缓和曲线终点", "曲线主点桩号", kText, true},
    {"cell22", "Straight before", "直线段长", "直线长度及方向", kLength, true},
    {"cell23", "Distance from previous JD", "交点间距", "直线长度及方向", kLength, true},
    {"cell24", "Azimuth", "计算方位角", "直线长度及方向", kAngle, true},
    {"cell25", "Spare 1", "备用", "", kText, false},
    {"cell26", "Spare 2", "备用", "", kText, false},
    {"cell27", "Spare 3", "备用", "", kText, false},
    {"cell28", "Spare 4", "备用", "", kText, false},
};

// The stake counts as text, not as a length: a displayed station such as K1+234.567 is no plain
// number of metres or feet, so no unit belongs to it.
const std::vector<ColumnInfo> kMainPointColumns = {
    {"strAxisName", "Alignment", "路线", "", kText, true},
    {"strPointName", "Point", "主点", "", kText, true},
    {"strStake", "Stake", "桩号", "", kText, true},
    {"strX", "X", "X", "坐标", kLength, true},
    {"strY", "Y", "Y", "坐标", kLength, true},
    {"strAzimuth", "Azimuth", "切线方位角", "", kAngle, true},
};

// These rows repeat the last four of kMainPointColumns. The lists are separate, so a heading
// changed in one has to be changed in the other if the two tables are to stay alike.
const std::vector<ColumnInfo> kStakeCoordinateColumns = {
    {"strStake", "Stake", "桩号", "", kText, true},
    {"strX", "X", "X", "坐标", kLength, true},
    {"strY", "Y", "Y", "坐标", kLength, true},
    {"strAzimuth", "Azimuth", "切线方位角", "", kAngle, true},
};

// The azimuth of this table is degrees, minutes and seconds with their signs in the cell.
const std::vector<ColumnInfo> kLineColumns = {
    {"strStartStake", "Start stake", "起点桩号", "", kText, true},
    {"strEndStake", "End stake", "终点桩号", "", kText, true},
    {"strX", "Start X", "X", "起点坐标", kLength, true},
    {"strY", "Start Y", "Y", "起点坐标", kLength, true},
    {"strAzimuth", "Start azimuth", "起点方位角", "", kText, true},
    {"strRadius", "Radius", "半径", "线元要素", kLength, true},
    {"strSpiralParam", "Transition parameter", "缓和曲线参数", "线元要素", kLength, true},
    {"strLength", "Length", "长度", "线元要素", kLength, true},
    {"strTurn", "Turn", "转向", "", kText, true},
    {"strType", "Element", "线元类型", "", kText, true},
};

// The host gives E >= 0 on a crest and E < 0 on a sag, so the two radius columns are crest and sag.
const std::vector<ColumnInfo> kVerticalCurveColumns = {
    {"strNo", "No.", "序号", "", kText, true},
    {"strStake", "PVI stake", "桩号", "变坡点", kText, true},
    {"strElevation", "PVI elevation", "高程", "变坡点", kLength, true},
    {"strRadiusEPos", "Crest radius", "凸曲线半径 R", "竖曲线", kLength, true},
    {"strRadiusENeg", "Sag radius", "凹曲线半径 R", "竖曲线", kLength, true},
    {"strTangentLen", "Tangent length", "切线长 T", "竖曲线", kLength, true},
    {"strExternal", "External distance", "外距 E", "竖曲线", kLength, true},
    {"strCurveStartStake", "Curve start", "起点桩号", "竖曲线", kText, true},
    {"strCurveEndStake", "Curve end", "终点桩号", "竖曲线", kText, true},
    {"strGradeUp", "Grade up", "上坡", "纵坡", kPercent, true},
    {"strGradeDown", "Grade down", "下坡", "纵坡", kPercent, true},
    {"strPviDistance", "PVI distance", "变坡点间距", "", kLength, true},
    {"strGradeLength", "Grade length", "直坡段长", "", kLength, true},
    {"strSpare", "Spare", "备用", "", kText, false},
    {"strRadius", "Radius", "半径", "", kLength, true},
    {"strGrade", "Grade", "坡度", "", kPercent, true},
    {"strGradeChange", "Grade change", "坡差", "", kPercent, true},
};

// Band kinds 0, 2, 4 and 5 are the carriageway, the hard and the soft shoulder and the median;
// the values are cross slopes in percent, outwards from the axis.
const std::vector<ColumnInfo> kSuperelevationColumns = {
    {"strStake", "Stake", "桩号", "", kText, true},
    {"strLeftKind0", "Left carriageway", "行车道", "左侧", kPercent, true},
    {"strLeftKind5", "Left median", "中央分隔带", "左侧", kPercent, true},
    {"strRightKind0", "Right carriageway", "行车道", "右侧", kPercent, true},
    {"strRightKind5", "Right median", "中央分隔带", "右侧", kPercent, true},
    {"strLabel", "Section", "断面说明", "", kText, true},
    {"strLeftKind4", "Left soft shoulder", "土路肩", "左侧路肩", kPercent, true},
    {"strLeftKind2", "Left hard shoulder", "硬路肩", "左侧路肩", kPercent, true},
    {"strRightKind4", "Right soft shoulder", "土路肩", "右侧路肩", kPercent, true},
    {"strRightKind2", "Right hard shoulder", "硬路肩", "右侧路肩", kPercent, true},
};

// The stake here is that of the JD, so strStake has a different heading than in the stake
// coordinate table. dArea and strArea are separate fields for the same kind of quantity, the first
// headed as rounded to three places.
const std::vector<ColumnInfo> kWideningColumns = {
    {"strJDName", "JD", "交点号", "", kText, true},
    {"strStake", "JD stake", "交点桩号", "", kText, true},
    {"strRadius", "Radius", "半径", "", kLength, true},
    {"strFullWiden", "Full widening", "全加宽值", "", kLength, true},
    {"strArcLength", "Arc length", "圆曲线长", "", kLength, true},
    {"strStartLength", "Transition in", "起点渐变段长", "加宽长度", kLength, true},
    {"strEndLength", "Transition out", "终点渐变段长", "加宽长度", kLength, true},
    {"strWidenLength", "Widening length", "加宽总长", "加宽长度", kLength, true},
    {"dArea", "Area, rounded", "加宽面积 (取三位)", "", kArea, true},
    {"strArea", "Area", "加宽面积", "", kArea, true},
    {"strExtra", "Spare", "备用", "", kText, false},
};

}  // namespace

// The kind must match exactly, including case. An unknown kind gives an empty list instead of an
// error, so a caller can loop over the result unchecked, or test it for emptiness to notice a
// wrong kind, since the known tables all have rows.
const std::vector<ColumnInfo>& tableColumns(const std::string& kind) {
  // Built on the first call and kept for later ones. It stores the addresses of the lists, so no
  // rows are copied.
  static const std::map<std::string, const std::vector<ColumnInfo>*> tables = {
      {"hcurve", &kCurveColumns},         {"mainpoints", &kMainPointColumns},
      {"stakecoords", &kStakeCoordinateColumns}, {"lines", &kLineColumns},
      {"vcurve", &kVerticalCurveColumns}, {"superelev", &kSuperelevationColumns},
      {"widen", &kWideningColumns}};
  // Static because a reference to it is returned; an ordinary local vector would be gone by the
  // time the caller read it.
  static const std::vector<ColumnInfo> none;
  const auto it = tables.find(kind);
  return it == tables.end() ? none : *it->second;
}

// Needs the kind as well as the field, because field names recur between tables: strStake is
// "Stake" in mainpoints but "PVI stake" in vcurve. The result points into the constant list, so
// the caller must not delete it. An unknown field gives null, and so does an unknown kind, whose
// list is empty.
const ColumnInfo* columnInfo(const std::string& kind, const std::string& field) {
  for (const ColumnInfo& c : tableColumns(kind))
    if (field == c.field) return &c;
  return nullptr;
}

std::string tableTitle(const std::string& kind, Language language) {
  struct Title {
    const char* kind;
    const char* english;
    const char* chinese;
  };
  // The kinds must be spelled as in tableColumns. One left out here would still have its columns,
  // but its raw kind would appear as the title.
  static const Title kTitles[] = {
      {"hcurve", "Horizontal curve table", "直线、曲线及转角表"},
      {"mainpoints", "Main point table", "主点坐标表"},
      {"stakecoords", "Stake coordinate table", "逐桩坐标表"},
      {"lines", "Line, curve and turning-angle table", "线元要素表"},
      {"vcurve", "Vertical curve table", "纵坡、竖曲线表"},
      {"superelev", "Superelevation table", "超高表"},
      {"widen", "Widening table", "平曲线加宽表"},
  };
  // `kind` is a std::string, so this compares characters, not addresses. A language other than
  // Chinese gets the English title: "widen" gives "Widening table".
  for (const Title& t : kTitles)
    if (kind == t.kind) return language == Language::Chinese ? t.chinese : t.english;
  // An unknown kind serves as its own title, so the result is empty only when the kind is.
  return kind;
}

}  // namespace quillet::cli
