// Table text: CSV quoting, JSON escaping and shape, XHTML cells.
#include "writers/TableWriters.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "ToolTestSupport.h"

namespace {

using quillet::cli::TableData;

TableData sample() {
  // A two-value cell (joined with a line break, as the curve table does), a comma, a quote, a
  // degree sign and an empty cell.
  return TableData{"hcurve", 2, 0.0, 1500.0, {"cell1", "cell2", "cell3"}, {"JD", "JD stake", "X"}, {"", "", "m"},
                   {{"JD1\nJD2", "a,b", "say \"x\""}, {"12.5\u00b0", "", "plain"}}};
}

TEST(TableWriters, CsvQuotesOnlyWhatNeedsIt) {
  EXPECT_EQ(quillet::cli::tableCsv(sample()),
            "JD,JD stake,X (m)\n\"JD1\nJD2\",\"a,b\",\"say \"\"x\"\"\"\n12.5\u00b0,,plain\n");
}

TEST(TableWriters, JsonKeepsCellsAndShape) {
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(quillet::cli::tableJson(sample())));
  ASSERT_TRUE(doc.isObject());
  const QJsonObject o = doc.object();
  EXPECT_EQ(o.value("table").toString(), "hcurve");
  EXPECT_EQ(o.value("decimals").toInt(), 2);
  EXPECT_EQ(o.value("from").toDouble(), 0.0);
  EXPECT_EQ(o.value("to").toDouble(), 1500.0);
  EXPECT_EQ(o.value("columns").toArray()[2].toString(), "cell3");
  EXPECT_EQ(o.value("labels").toArray()[2].toString(), "X");
  EXPECT_EQ(o.value("units").toArray()[2].toString(), "m");
  const QJsonArray rows = o.value("rows").toArray();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].toArray()[0].toString(), QString("JD1\nJD2"));
  EXPECT_EQ(rows[0].toArray()[2].toString(), QString("say \"x\""));
  EXPECT_EQ(rows[1].toArray()[0].toString(), QString::fromUtf8("12.5\u00b0"));
}

TEST(TableWriters, HtmlIsWellFormedWithLineBreaks) {
  const std::string page = quillet::cli::tablesHtmlPage("T & <tables>", {sample()});
  EXPECT_TRUE(quillet::test::wellFormedXml(page));
  EXPECT_NE(page.find("<td>JD1<br/>JD2</td>"), std::string::npos);
  EXPECT_NE(page.find("<td>say &quot;x&quot;</td>"), std::string::npos);
  EXPECT_NE(page.find("<title>T &amp; &lt;tables&gt;</title>"), std::string::npos);
}

TEST(TableWriters, ChineseHeadingsGroupedAsOnDrawings) {
  // The JD's two coordinates share the group heading 交点坐标; the JD number and stake span both
  // header rows.
  const std::string page = quillet::cli::tablesHtmlPage("t", {sample()}, quillet::cli::Language::Chinese);
  EXPECT_TRUE(quillet::test::wellFormedXml(page));
  EXPECT_NE(page.find("<title>t</title>"), std::string::npos);
  EXPECT_NE(page.find("<h2>直线、曲线及转角表</h2>"), std::string::npos);
  EXPECT_NE(page.find("<th rowspan=\"2\" title=\"cell1\">交点号</th>"), std::string::npos);
  EXPECT_NE(page.find("<th colspan=\"1\">交点坐标</th>"), std::string::npos);
  EXPECT_NE(page.find("<th title=\"cell3\">X (m)</th>"), std::string::npos);
  EXPECT_NE(page.find("lang=\"zh-CN\""), std::string::npos);
}

}  // namespace
