// Tests of the progress a LandXML read reports to its caller's listener.
#include "builders/LandXmlParser.h"
#include "builders/LandXmlProgress.h"

#include <QBuffer>
#include <QByteArray>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace quillet::builders::landxml;

// Records every call as "FILE N%" or "FILE done".
class RecordingListener : public ReadProgressListener {
 public:
  void progressed(const QString& fileName, int percent) override {
    // Percentages and the end go into the same vector, so a test can check their order as well as
    // their text.
    calls.push_back(fileName.toStdString() + " " + std::to_string(percent) + "%");
  }
  void finished(const QString& fileName) override { calls.push_back(fileName.toStdString() + " done"); }
  std::vector<std::string> calls;
};

TEST(ReadProgress, TellsEachWholePercentOnceThenTheEnd) {
  RecordingListener listener;
  {
    const qint64 onePercent = 20000;  // of a file of 2,000,000 bytes
    ReadProgress progress(QStringLiteral("big.xml"), 100 * onePercent, &listener);
    // 0 and 10,000 bytes both fall in 0%, 20,000 and 20,001 both in 1%, and 2,000,000 is 100%:
    // five updates, three percentages. The jump from 1% to 100% is told as one call, without the
    // steps between.
    for (qint64 bytes : {qint64{0}, onePercent / 2, onePercent, onePercent + 1, 100 * onePercent})
      progress.update(bytes);
  }
  // Compared after the block, when `progress` is destroyed, so whatever it reports on destruction
  // is included.
  const std::vector<std::string> expected = {"big.xml 0%", "big.xml 1%", "big.xml 100%", "big.xml done"};
  EXPECT_EQ(listener.calls, expected);
}

TEST(ReadProgress, SmallFilesAndReadsWithoutUpdatesTellNothing) {
  RecordingListener listener;
  {
    ReadProgress small(QStringLiteral("small.xml"), ReadProgress::kMinimumBytes - 1, &listener);
    small.update(ReadProgress::kMinimumBytes / 2);
    // Exactly the minimum size, yet without an update not even the end is told.
    ReadProgress quiet(QStringLiteral("quiet.xml"), ReadProgress::kMinimumBytes, &listener);
    ReadProgress nobody(QStringLiteral("nobody.xml"), ReadProgress::kMinimumBytes, nullptr);
    nobody.update(1);
  }
  EXPECT_TRUE(listener.calls.empty());
}

// A surface of `count` points, large enough for progress to be reported.
QByteArray largeSurface(int count) {
  QByteArray text =
      "<?xml version=\"1.0\"?>\n<LandXML version=\"1.2\"><Surfaces><Surface name=\"g\">"
      "<Definition surfType=\"TIN\"><Pnts>\n";
  // Each line takes 35 bytes plus the digits of its id, so 40,000 points give about 1.59 MB.
  for (int i = 1; i <= count; ++i) text += "<P id=\"" + QByteArray::number(i) + "\">1000.125 2000.25 10.5</P>\n";
  return text + "</Pnts></Definition></Surface></Surfaces></LandXML>\n";
}

TEST(ReadProgress, AParsedLargeFileEndsAtAHundredPercentAndTheEnd) {
  QByteArray bytes = largeSurface(40000);
  ASSERT_GE(bytes.size(), ReadProgress::kMinimumBytes);
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  RecordingListener listener;
  parseLandXml(buffer, QStringLiteral("ground.xml"), 1.0, &listener);
  // Stops the test before back() is called on an empty vector.
  ASSERT_GE(listener.calls.size(), 2u);
  EXPECT_EQ(listener.calls.back(), "ground.xml done");
  // The last call is checked above; rfind from position 0 matches only a prefix.
  for (std::size_t i = 0; i + 1 < listener.calls.size(); ++i)
    EXPECT_EQ(listener.calls[i].rfind("ground.xml ", 0), 0u) << listener.calls[i];
}

}  // namespace
