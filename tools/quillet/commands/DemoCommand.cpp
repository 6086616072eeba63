// `quillet demo`: everything on the bundled sample projects (or the one given with --project),
// written as a report folder.
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <sstream>

#include "Axis/CRDAxis.h"
#include "commands/Arguments.h"
#include "commands/CliErrors.h"
#include "commands/Commands.h"
#include "commands/ProjectLoader.h"
#include "commands/StakeProblems.h"
#include "model/CentreLineProfile.h"
#include "model/EarthworkVolumes.h"
#include "model/KeyPoints.h"
#include "model/MassHaul.h"
#include "model/SectionRun.h"
#include "model/TableRun.h"
#include "writers/MassHaulSvg.h"
#include "writers/OutputFiles.h"
#include "writers/ReportDrawings.h"
#include "writers/ReportPage.h"
#include "writers/ReportWords.h"
#include "writers/SectionSheet.h"
#include "writers/SectionSheetSvg.h"
#include "writers/SectionSvg.h"
#include "writers/SectionWriters.h"
#include "writers/TableWriters.h"
#include "writers/TextFormat.h"

namespace quillet::cli {

namespace {

// Spacing of the stakes that addTables asks for along the whole alignment.
constexpr double kStakeCoordinateStep = 100.0;

// The bundled projects: a designed road on a made-up hill, and a real road on its surveyed terrain.
const char* const kSampleProjects[] = {QUILLET_SAMPLE_DIR "/hill-road.json", QUILLET_SAMPLE_DIR "/m3-road.json"};
const char* const kSampleTitle = "Quillet sample projects";
const char* const kSampleTitleZh = "Quillet 示例项目";

// Runs each table kind over the whole alignment with one request, in which only the kind changes
// from turn to turn. A kind that gives no table is not an error: it goes to report.leftOut with
// its reason, so report.tables holds just the tables that were made.
void addTables(HostProject& project, ReportContent& report, OutputFiles& files) {
  TableRequest request;
  request.decimals = project.project().settings.decimals;
  request.units = project.units();
  request.from = 0.0;
  request.to = project.axis().AxisLength();
  request.openStart = true;
  request.openEnd = true;
  request.stakes = stakesEvery(project.axis(), kStakeCoordinateStep, request.from, request.to);
  for (const std::string& kind : tableKinds()) {
    request.kind = kind;
    const auto table = runTable(project.axis(), request);
    if (!table) {
      report.leftOut.emplace_back(kind, missingSourceText(kind));
      continue;
    }
    files.add(report.folder + "tables/" + kind + ".csv", tableCsv(*table));
    files.add(report.folder + "tables/" + kind + ".json", tableJson(*table));
    report.tables.push_back(*table);
  }
}

// The sections on sheet pages, kSectionsPerSheetPage to a page.
void addSheets(const SectionRun& run, const std::string& alignmentName, ReportContent& report, OutputFiles& files) {
  // Division rounded up, so a part-filled page still counts: at 6 to a page, 13 sections give (13
  // + 5) / 6 = 3 pages, and no sections give none.
  const std::size_t pages = (run.sections.size() + kSectionsPerSheetPage - 1) / kSectionsPerSheetPage;
  for (std::size_t page = 0; page < pages; ++page) {
    std::vector<SectionSheet> sheets;
    // The upper bound is capped at the number of sections, since the last page may be short.
    // run.stakeTexts runs parallel to run.sections and shares the index.
    for (std::size_t i = page * kSectionsPerSheetPage;
         i < std::min(run.sections.size(), (page + 1) * kSectionsPerSheetPage); ++i)
      sheets.push_back(sectionSheet(run.sections[i], run.stakeTexts[i], report.units));
    char name[48];
    // Pages count from 0 in the loop and from 1 in names and titles, so the first is
    // "sheets/sheet-001.svg". The zeros keep the files in page order when sorted by name.
    std::snprintf(name, sizeof name, "sheets/sheet-%03zu.svg", page + 1);
    files.add(
        report.folder + name,
        sectionSheetSvg(sheets, sectionSheetTitle(alignmentName, page + 1, pages, report.language), report.language));
    // Kept without report.folder, unlike the path given to files.add; the section files and the
    // mass-haul file follow the same rule.
    report.sheetFiles.push_back(name);
  }
}

// The JSON and CSV are made from run.records(), the drawings from run.sections. Each list has
// stake texts of its own, recordStakeTexts() for the records and stakeTexts for the sections, and
// the two must not be swapped.
void addSections(const SectionRun& run, ReportContent& report, OutputFiles& files) {
  const std::string length = unitSymbol(report.units, Quantity::Length);
  const std::vector<SectionRecord> records = run.records();
  files.add(report.folder + "sections/sections.json", sectionsJson(records));
  files.add(report.folder + "sections/sections.csv", sectionsCsv(records, run.recordStakeTexts()));
  const std::vector<std::string> names = sectionSvgFileNames(run.stakeTexts);
  for (std::size_t i = 0; i < run.sections.size(); ++i) {
    const std::string name = "sections/" + names[i];
    files.add(report.folder + name, sectionSvg(run.sections[i], run.stakeTexts[i], length, report.language));
    // File and caption are added together, so both lists keep the same index.
    report.sectionFiles.push_back(name);
    report.sectionCaptions.push_back(std::string(sectionWords(report.language).section) + " " + run.stakeTexts[i]);
  }
}

// The mass-haul diagram of the report's volumes, with a line on each balance point and the overhaul.
void addMassHaul(HostProject& project, ReportContent& report, OutputFiles& files) {
  // Called only when report.volumes has at least one interval. Adds the drawing and two notes,
  // plus a third when the project sets a free haul.
  const EarthworkSettings& earthwork = project.project().earthwork;
  const MassHaul haul = massHaul(report.volumes, earthwork.freeHaul);
  report.massHaulFile = "masshaul.svg";
  files.add(report.folder + report.massHaulFile, massHaulSvg(project.axis(), centreLineProfile(project, 10.0), haul,
                                                             earthwork.freeHaul, report.units, report.language));
  const MassHaulNoteWords& w = massHaulNoteWords(report.language);
  // Built up as a separated list; it is still empty after the loop when there are no balance
  // points, and the note then says so with w.none.
  std::string balance;
  for (const double s : haul.balanceStakes)
    balance += (balance.empty() ? "" : w.separator) + stakeText(project.axis(), s);
  report.massHaulNotes.push_back(w.cutFactor + shortestNumber(earthwork.cutFactor) + w.fillFactor +
                                 shortestNumber(earthwork.fillFactor) + w.balancePoints +
                                 (balance.empty() ? std::string(w.none) : balance));
  const std::string volume = " " + unitSymbol(report.units, Quantity::Volume);
  const std::string length = " " + unitSymbol(report.units, Quantity::Length);
  // The sign of the final ordinate picks the wording: zero or more is material to spare, less is
  // material to borrow. The number itself is passed on with its sign.
  report.massHaulNotes.push_back(w.lastOrdinate + fixedNumber(volumeInUnits(report.units, haul.finalOrdinate), 1) +
                                 volume + (haul.finalOrdinate >= 0.0 ? w.toSpare : w.toBorrow));
  // freeHaul is optional and is read only inside this test; without it there is no overhaul note.
  if (earthwork.freeHaul)
    report.massHaulNotes.push_back(w.freeHaul + shortestNumber(*earthwork.freeHaul) + length + w.overhaul +
                                   fixedNumber(volumeInUnits(report.units, haul.overhaul), 0) + volume + "\u00b7" +
                                   unitSymbol(report.units, Quantity::Length) + w.betweenBalance);
}

// What a project's run made, for the summary lines.
struct RunCounts {
  // reportProject fills this struct by position, so a field added or moved here must be added or
  // moved there too.
  std::string alignment;
  std::string from, to;  // the stations of the alignment's ends
  int triangles = 0;
  std::size_t sections = 0;
  int measured = 0;
  int cutStepSections = 0;
  std::size_t skipped = 0;     // stakes at which no section could be made
  std::size_t incomplete = 0;  // sections made but not whole
};

// The cumulative fields are running sums, so the last interval alone holds the totals. The empty
// list has to return first, because back() needs an element.
std::string totals(const std::vector<VolumeInterval>& volumes, UnitSystem units, Language language) {
  const bool zh = language == Language::Chinese;
  if (volumes.empty()) return zh ? "无土石方数量（横断面少于两个）" : "no earthwork volumes (fewer than two sections)";
  const VolumeInterval& last = volumes.back();
  const auto volume = [units](double v) {
    return fixedNumber(volumeInUnits(units, v), 1) + " " + unitSymbol(units, Quantity::Volume);
  };
  // The road's own quantities follow: topsoil and the pavement layers by their names.
  std::string own;
  // Each quantity brings its own leading separator, so the text can follow the cut-step volume
  // directly and is empty when there are none. Only the name "topsoil" is translated; other names
  // appear as they are given.
  for (const QuantityVolume& q : last.quantities)
    own += (zh ? "，" : ", ") + (zh && q.name == "topsoil" ? std::string("清表") : q.name) + " " + volume(q.cumulative);
  // Counted just for the remark at the end; nothing is subtracted here, as the totals are taken
  // from the last interval as they stand.
  std::size_t incomplete = 0;
  for (const VolumeInterval& v : volumes) incomplete += v.complete ? 0 : 1;
  const std::string count = std::to_string(incomplete);
  if (zh)
    return "土石方：填方 " + volume(last.cumulativeFill) + "，挖方 " + volume(last.cumulativeCut) + "，台阶挖方 " +
           volume(last.cumulativeCutStep) + own + (incomplete ? "（" + count + " 个不完整区间未计入合计）" : "");
  return "earthwork: fill " + volume(last.cumulativeFill) + ", cut " + volume(last.cumulativeCut) + ", cut steps " +
         volume(last.cumulativeCutStep) + own +
         (incomplete ? " (" + count + " incomplete intervals left out of the totals)" : "");
}

// The summary of a project's run: the alignment, the counts and the earthwork totals.
std::vector<std::string> summaryLines(const ReportContent& report, const RunCounts& n, Language language) {
  const std::string tables = std::to_string(report.tables.size());
  const std::string sections = std::to_string(n.sections);
  const std::string measured = std::to_string(n.measured);
  const std::string stepped = std::to_string(n.cutStepSections);
  // Both languages return the same three lines in the same order: alignment, counts, earthwork.
  // The clauses for skipped stakes and incomplete sections appear only when their counts are not
  // zero, so a change to one language needs its match in the other.
  if (language == Language::Chinese)
    return {
        "路线 " + n.alignment + "，" + n.from + " 至 " + n.to + "，地形三角形 " + std::to_string(n.triangles) + " 个",
        "表格 " + tables + " 个；横断面 " + sections + " 个，已计算 " + measured + " 个，设台阶 " + stepped + " 个" +
            (n.skipped ? "，跳过桩号 " + std::to_string(n.skipped) + " 个" : "") +
            (n.incomplete ? "，不完整 " + std::to_string(n.incomplete) + " 个" : ""),
        totals(report.volumes, report.units, language)};
  return {"alignment " + n.alignment + ", " + n.from + " to " + n.to + ", terrain of " + std::to_string(n.triangles) +
              " triangles",
          tables + " tables; " + sections + " sections, " + measured + " measured, " + stepped + " with cut steps" +
              (n.skipped ? ", " + std::to_string(n.skipped) + " stakes skipped" : "") +
              (n.incomplete ? ", " + std::to_string(n.incomplete) + " sections incomplete" : ""),
          totals(report.volumes, report.units, language)};
}

// The files of the project in `file` below `report.folder`, and its part of the report. Its host
// objects exist only while it runs: the stand-in host holds one project at a time.
// `console` gets the English summary with the parts left out, for standard output.
void reportProject(const std::string& file, ReportContent& report, std::vector<std::string>& console,
                   OutputFiles& files, const CliContext& ctx) {
  ctx.note("quillet: reading " + file);
  // `project` owns the loaded project until this function returns, and `axis` is a reference
  // obtained from it. Whatever the page needs later must therefore be stored in `report` by value.
  const auto project = loadProject(file, ctx);
  CRDAxis& axis = project->axis();
  report.title = project->project().name;
  report.units = project->units();
  // Must run before the search below, which keeps a pointer into report.tables; a later push_back
  // could move the tables and leave it dangling.
  addTables(*project, report, files);
  // Stays null when no "hcurve" table was made, and planSvg is given the null in that case.
  const TableData* curveTable = nullptr;
  for (const TableData& t : report.tables)
    if (t.kind == "hcurve") curveTable = &t;

  const SectionPlan& plan = project->project().sections;
  const double from = plan.from.value_or(0.0);
  const double to = plan.to.value_or(axis.AxisLength());
  // Stakes listed in the plan win over regular spacing, and they are not cut to from and to here.
  // The key points, when asked for, are added to either kind of list.
  std::vector<double> stakes = plan.stakes.empty() ? stakesEveryOf(*project, std::nullopt, from, to) : plan.stakes;
  if (plan.keyPoints) stakes = withKeyPoints(stakes, *project, from, to);
  // Declared outside the branch because the volumes and counts below read it in any case; without
  // a road it has no sections.
  SectionRun run;
  if (project->road()) {
    ctx.note("quillet: building " + std::to_string(stakes.size()) + " sections");
    run = runSections(*project, stakes, plan.extension, project->project().cutSteps);
    addSections(run, report, files);
    addSheets(run, utf8(axis.Name()), report, files);
    // The same problems go two ways: listed at once through ctx, and kept as text in
    // report.stakeProblems, which runDemo later reads to choose the exit code.
    const std::vector<StakeProblem> problems = run.problems();
    listStakeProblems(ctx, file, problems);
    for (const StakeProblem& p : problems) report.stakeProblems.push_back(stakeProblemText(p));
  } else {
    report.hasSections = false;
    // missingSourceText is keyed by table kind, so the sections use the reason of the "superelev"
    // table, as the profile below uses that of "vcurve".
    report.leftOut.emplace_back("sections", missingSourceText("superelev"));
  }
  const EarthworkSettings& earthwork = project->project().earthwork;
  report.volumes = averageEndAreaVolumes(run.records(), earthwork);
  // Two texts for each interval, start then end: interval i has its texts at 2i and 2i + 1, and
  // volumesCsv takes the list in that layout.
  for (const VolumeInterval& v : report.volumes) {
    report.volumeStakeTexts.push_back(stakeText(axis, v.fromStake));
    report.volumeStakeTexts.push_back(stakeText(axis, v.toStake));
  }
  files.add(report.folder + "volumes.csv", volumesCsv(report.volumes, report.volumeStakeTexts, report.units));
  // The CSV is written even with no intervals, but addMassHaul needs some, so a project with too
  // few sections gets no diagram.
  if (!report.volumes.empty()) addMassHaul(*project, report, files);
  ctx.note("quillet: drawing the plan and the profile");
  files.add(report.folder + "plan.svg", planSvg(*project, curveTable, report.language));
  report.hasProfile = project->hasProfile();
  if (report.hasProfile)
    files.add(report.folder + "profile.svg", profileSvg(*project, report.language));
  else
    report.leftOut.emplace_back("profile", missingSourceText("vcurve"));

  // Filled in the order of the fields of RunCounts. The two zeros are cutStepSections and
  // incomplete, which the loop below counts.
  RunCounts counts{utf8(axis.Name()),
                   stakeText(axis, 0.0),
                   stakeText(axis, axis.AxisLength()),
                   project->terrainTriangles(),
                   run.sections.size(),
                   run.measured,
                   0,
                   run.skipped.size(),
                   0};
  for (const SectionRecord& s : run.sections) {
    counts.cutStepSections += s.cutStepArea > 0.0f ? 1 : 0;
    counts.incomplete += s.status == SectionStatus::Incomplete ? 1 : 0;
  }
  // The page names the parts left out apart from its summary.
  report.summary = summaryLines(report, counts, report.language);
  // The page's summary is in the report's language, while the console's is in English whatever
  // --lang says, with a line for each part left out.
  console = summaryLines(report, counts, Language::English);
  for (const std::string& line : leftOutLines(report, Language::English)) console.push_back("left out: " + line);
}

}  // namespace

// Each project is worked through in turn into its own ReportContent and one shared OutputFiles;
// then come the page, the commit and the printed summary.
int runDemo(const std::vector<std::string>& args, const CliContext& ctx) {
  const Arguments a("demo", args, {"--out", "--project", "--lang"}, {}, 0);
  const Language language = languageNamed(a.choice("--lang", {"en", "zh"}).value_or("en"));
  const std::string outDir = a.value("--out").value_or("quillet-out");
  const std::vector<std::string> projectFiles =
      a.value("--project") ? std::vector<std::string>{*a.value("--project")}
                           : std::vector<std::string>(std::begin(kSampleProjects), std::end(kSampleProjects));
  // The first project's files lie beside the page, each further one's in a folder named for its file.
  std::vector<ReportContent> reports(projectFiles.size());
  // Parallel to projectFiles and `reports`: console[i] holds the lines of project i.
  std::vector<std::vector<std::string>> console(projectFiles.size());
  // Collects the files of all projects in memory order of adding; outDir is first given to it in
  // commit. An exception from any project leaves the function before that.
  OutputFiles files;
  for (std::size_t i = 0; i < projectFiles.size(); ++i) {
    if (i > 0) {
      // completeBaseName drops the directory and the last suffix, so "samples/m3-road.json" gives
      // the folder "m3-road/" and the anchor "m3-road-". --project names a single file, so this is
      // reached only for the bundled projects, whose names differ.
      const std::string name = QFileInfo(QString::fromStdString(projectFiles[i])).completeBaseName().toStdString();
      reports[i].folder = name + "/";
      reports[i].anchor = name + "-";
    }
    // Set before reportProject, which reads it for every drawing and summary it makes.
    reports[i].language = language;
    reportProject(projectFiles[i], reports[i], console[i], files, ctx);
  }
  const std::string title = language == Language::Chinese ? kSampleTitleZh : kSampleTitle;
  // Added after the loop because the page is built from the finished reports. The common title is
  // used only when there are several projects; a single one gets the page made from its report
  // alone.
  files.add("index.html", reports.size() == 1 ? reportPage(reports.front()) : reportPage(title, reports));
  files.commit(outDir);

  // Put together after the commit and sent in one piece, so a commit that throws leaves no summary
  // claiming a report was made.
  std::ostringstream out;
  for (std::size_t i = 0; i < reports.size(); ++i) {
    const ReportContent& report = reports[i];
    // With several projects each summary gets a heading, such as "TITLE (in m3-road/):"; the first
    // has no folder and shows its title alone.
    if (reports.size() > 1)
      out << report.title << (report.folder.empty() ? "" : " (in " + report.folder + ")") << ":\n";
    for (const std::string& line : console[i]) out << line << "\n";
  }
  // The page itself was added to `files`, so the count includes index.html.
  out << "report: " << outDir << "/index.html (" << files.files().size() << " files)\n";
  ctx.out << out.str();
  // One stake problem in any project is enough for exit code 3, although all the files have been
  // written by then.
  for (const ReportContent& report : reports)
    if (!report.stakeProblems.empty()) return kExitIncomplete;
  return kExitDone;
}

}  // namespace quillet::cli
