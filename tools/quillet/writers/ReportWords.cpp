// English and Chinese words of the report page and its drawings.
#include "writers/ReportWords.h"

#include <map>

#include "model/TableColumns.h"

namespace quillet::cli {

namespace {

// The entries fill ReportWords by position, and since every field is a `const char*`, a swapped
// pair still compiles and puts the wrong words on the page. Literals with no comma between them
// join into one entry, so a lost comma shifts everything after it and leaves the last field null.
// The volume headings are a single entry holding 13 columns split by '|'.
const ReportWords kEnglish = {
    "Plan",
    "Profile",
    "Earthwork quantities (average end area)",
    "Earthwork quantities",
    "Mass haul",
    "Cross-section sheets",
    "Cross-sections",
    "Left out",
    "rows",
    "files",
    "and",
    "Point codes and cell texts",
    "alignment: blue, main points: circles with the host's labels and stakes; JDs: red, with the tangent lines "
    "dashed; drawing coordinates, +Y north",
    "Plan of",
    "ground along the centre line: brown \u00b7 design grade line: blue \u00b7 grade tangents: dashed \u00b7 grade "
    "points: red \u00b7 elevations \u00d7",
    "Profile of",
    "From stake|To stake|Length|Fill|Cut|Cut steps|Cumulative fill|Cumulative cut|Cumulative cut steps|Adjusted cut|"
    "Adjusted fill|Net|Mass ordinate",
    "Incomplete",
    "Stakes skipped or incomplete",
};

// Same field order as kEnglish, and the same 13 volume columns in the same order. The legend title
// is empty because the legend explains codes and Chinese cell texts in English, so this language
// gives none.
const ReportWords kChinese = {
    "平面图",
    "纵断面图",
    "土石方数量表（平均断面法）",
    "土石方数量表",
    "土石方调配图",
    "横断面图图纸",
    "横断面图",
    "未列出",
    "行",
    "文件",
    "与",
    "",
    "路线：蓝色；主点：圆圈，注主点名称及桩号；交点：红色，切线为虚线；图面坐标，+Y 为北",
    "平面图：",
    "中桩地面线：棕色 · 设计线：蓝色 · 坡线：虚线 · 变坡点：红色 · 高程放大",
    "纵断面图：",
    "起点桩号|终点桩号|长度|填方|挖方|台阶挖方|累计填方|累计挖方|累计台阶挖方|调整后挖方|调整后填方|"
    "净方|土方累积量",
    "不完整",
    "跳过或不完整的桩号",
};

}  // namespace

// Any language other than Chinese falls back to English, as in the other word getters below.
const ReportWords& reportWords(Language language) { return language == Language::Chinese ? kChinese : kEnglish; }

const SectionWords& sectionWords(Language language) {
  // The nested braces fill `keys`, whose eight colour names are told apart only by index: both
  // languages must list them in the order given at the field.
  static const SectionWords english = {
      "Fill",
      "Cut",
      "Cut steps",
      "not measured",
      {"fill", "cut", "pavement", "ground", "outline", "finished grade", "ditch", "cut steps"},
      "Section",
      "centre elevation"};
  static const SectionWords chinese = {"填方",
                                       "挖方",
                                       "台阶挖方",
                                       "未计算",
                                       {"填方", "挖方", "路面", "地面线", "路基轮廓", "设计线", "边沟", "台阶"},
                                       "横断面",
                                       "中桩高程"};
  return language == Language::Chinese ? chinese : english;
}

const MassHaulWords& massHaulWords(Language language) {
  // Fragments carry their own spaces and punctuation, because numbers are set directly between
  // them: "balance points: " then 3 then " (red) · at the end ".
  static const MassHaulWords english = {
      "profile: ground brown, design grade blue",
      "overhaul ",
      "balance points: ",
      " (red) \u00b7 at the end ",
      " to waste",
      " to borrow",
      " \u00b7 free haul ",
      " (green chords), overhaul ",
      "mass ordinate: running sum of cut \u00d7 cutFactor \u2212 fill \u00d7 fillFactor; rising where cut is "
      "hauled forward, falling where it is hauled back",
      "Mass haul of "};
  // The fragment after the count opens with the measure word 个, which Chinese needs between a
  // number and what it counts.
  static const MassHaulWords chinese = {
      "纵断面：地面线棕色，设计线蓝色",
      "超运距运量 ",
      "平衡点：",
      " 个（红色） · 终点累计土方量 ",
      "（弃方）",
      "（借方）",
      " · 免费运距 ",
      "（绿色弦线），超运距运量 ",
      "土石方累计曲线纵坐标：挖方 \u00d7 挖方系数 \u2212 填方 \u00d7 填方系数 的逐桩累计；挖方向前调运处上升，"
      "向后调运处下降",
      "土石方调配图："};
  return language == Language::Chinese ? chinese : english;
}

const MassHaulNoteWords& massHaulNoteWords(Language language) {
  // Read in sequence with the values put in, the first entries give "cut factor 1.00, fill factor
  // 1.15; balance points: none".
  static const MassHaulNoteWords english = {"cut factor ",
                                            ", fill factor ",
                                            "; balance points: ",
                                            "none",
                                            ", ",
                                            "mass ordinate at the last section: ",
                                            " (earth to spare)",
                                            " (earth to borrow)",
                                            "free haul ",
                                            "; overhaul ",
                                            " between balance points"};
  // The last entry is empty because Chinese names the place before the figure: "between balance
  // points" is already part of the overhaul entry.
  static const MassHaulNoteWords chinese = {"挖方系数 ",
                                            "，填方系数 ",
                                            "；平衡点：",
                                            "无",
                                            "、",
                                            "末断面土石方累计曲线纵坐标：",
                                            "（弃方）",
                                            "（借方）",
                                            "免费运距 ",
                                            "；平衡点之间超运距运量 ",
                                            ""};
  return language == Language::Chinese ? chinese : english;
}

const SheetWords& sheetWords(Language language) {
  // sectionSheetTitle joins the last four entries around the name and numbers, giving "Cross
  // sections of A, sheet 2 of 5"; English ends on the count, so its closing entry is empty.
  static const SheetWords english = {
      "datum ",
      "fill ",
      "cut ",
      "cut steps ",
      "elevations in ",
      " over each frame's datum; offsets negative to the left; horizontal and vertical scale equal",
      "earthwork outline blue with its break points, catch points red; finished grade black, pavement layers grey, "
      "ditches teal, cut steps red",
      "Cross sections of ",
      ", sheet ",
      " of ",
      ""};
  // Here the measure word follows both numbers, which is why a closing entry exists: "横断面图：A，第 2
  // 张，共 5 张".
  static const SheetWords chinese = {
      "基准高程 ",
      "填方面积 ",
      "挖方面积 ",
      "台阶面积 ",
      "高程单位 ",
      "，自各图基准面起算；偏距左负右正；纵横比例相同",
      "路基轮廓：蓝色，注变坡点；坡口、坡脚点：红色；路面设计线：黑色；路面结构层：灰色；边沟：青色；台阶：红色",
      "横断面图：",
      "，第 ",
      " 张，共 ",
      " 张"};
  return language == Language::Chinese ? chinese : english;
}

// The topsoil match is exact and case-sensitive; in Chinese every other name comes back unchanged.
std::string quantityHeading(const std::string& name, Language language) {
  if (language == Language::Chinese) return name == "topsoil" ? "清表土" : name;
  // A heading starts with a capital, as the fixed ones do: "topsoil" heads "Topsoil".
  std::string heading = name;
  // Only a leading ASCII a to z is raised, so an empty name, a digit or the first byte of a UTF-8
  // character stays as it is.
  if (!heading.empty() && heading[0] >= 'a' && heading[0] <= 'z')
    heading[0] = static_cast<char>(heading[0] - 'a' + 'A');
  return heading;
}

std::string cumulativeQuantityHeading(const std::string& name, Language language) {
  // English takes the raw name rather than its heading, since it no longer starts the phrase:
  // "topsoil" gives "Cumulative topsoil", while Chinese gives "累计清表土".
  return language == Language::Chinese ? "累计" + quantityHeading(name, language) : "Cumulative " + name;
}

const std::vector<std::pair<const char*, const char*>>& cellTextLegend() {
  // A vector of pairs keeps the entries in reading order, point codes first and cell texts after,
  // which a map would re-sort.
  static const std::vector<std::pair<const char*, const char*>> legend = {
      {"QD", "start of the alignment"},
      {"ZD", "end of the alignment"},
      {"JD", "intersection point (PI)"},
      {"ZH", "tangent to transition (TS)"},
      {"HY", "transition to arc (SC)"},
      {"QZ", "middle of the arc"},
      {"YH", "arc to transition (CS)"},
      {"HZ", "transition to tangent (ST)"},
      {"ZY", "tangent to arc (PC)"},
      {"YZ", "arc to tangent (PT)"},
      {"GQ", "common tangent point of two arcs or two transitions"},
      {"顺时针", "clockwise (turns right)"},
      {"逆时针", "counter-clockwise (turns left)"},
      {"直线", "straight line"},
      {"圆曲线", "circular arc"},
      {"缓和曲线", "transition curve (spiral)"},
  };
  return legend;
}

std::string partName(const std::string& part, Language language) {
  const bool zh = language == Language::Chinese;
  // The profile and the sections are not table kinds, so they are named here before tableTitle is
  // asked about the rest.
  if (part == "profile") return zh ? "纵断面图" : "profile drawing";
  if (part == "sections") return zh ? "横断面及土石方" : "sections and earthwork";
  std::string title = tableTitle(part, language);
  // Chinese has no letter case to change, and an empty title must leave here because `substr(1)`
  // throws on an empty string.
  if (zh || title.empty()) return title;
  // Lowers the first letter so the name can stand inside a line, "Vertical curve table" becoming
  // "vertical curve table". The shift is applied without a test, so an English title has to start
  // with A to Z.
  return std::string(1, static_cast<char>(title[0] - 'A' + 'a')) + title.substr(1);
}

std::string reasonText(const std::string& reason, Language language) {
  // The keys must equal the English reasons character for character; if one is reworded at its
  // source, reword it here too, or the Chinese page shows it in English.
  static const std::map<std::string, std::string> chinese = {
      {"the alignment has no curve units", "路线无平曲线单元"},
      {"the alignment has no design profile", "路线无纵断面设计"},
      {"no road runs on the alignment", "路线上无道路模型"},
  };
  const auto it = chinese.find(reason);
  // A reason without a translation is returned as given, so an unknown one still reaches the
  // reader.
  return language == Language::Chinese && it != chinese.end() ? it->second : reason;
}

}  // namespace quillet::cli
