// The command-line parser: flag forms, values, and the usage errors that name the flag.
#include "commands/Arguments.h"

#include <gtest/gtest.h>

#include "commands/CliErrors.h"

namespace {

using quillet::cli::Arguments;
using quillet::cli::UsageError;

Arguments parse(const std::vector<std::string>& args) {
  // Three flags take a value, one is a switch, and one positional argument is expected: the cases
  // below reject both none and two.
  return Arguments("tables", args, {"--from", "--offset", "--stakes"}, {"--cut-steps"}, 1);
}

TEST(Arguments, ValueFormsAndNegativeNumbers) {
  // A value may follow "=" or be the next argument, and "-5" after --offset is read as its value,
  // not as a flag.
  const Arguments a =
      parse({"p.json", "--from=12.5", "--offset", "-5", "--stakes", "0, 20,1e2,K0+700, 25+00", "--cut-steps"});
  EXPECT_EQ(a.positional(0), "p.json");
  EXPECT_EQ(a.number("--from").value_or(-1), 12.5);
  EXPECT_EQ(a.number("--offset").value_or(-1), -5.0);
  // If the list is missing, the empty fallback fails the size check before any entry is read.
  const auto stakes = a.stakeList("--stakes").value_or(std::vector<quillet::cli::TypedStake>{});
  ASSERT_EQ(stakes.size(), 5u);
  // Plain numbers come first, with 1e2 as 100. K0+700 gives 700 and 25+00 gives 25 * 100 + 0 =
  // 2500; only these two station forms are marked as displayed.
  const double values[] = {0.0, 20.0, 100.0, 700.0, 2500.0};
  for (std::size_t i = 0; i < stakes.size(); ++i) {
    EXPECT_EQ(stakes[i].value, values[i]);
    EXPECT_EQ(stakes[i].displayed, i >= 3);
  }
  EXPECT_TRUE(a.has("--cut-steps"));
  EXPECT_FALSE(a.number("--missing").has_value());
}

TEST(Arguments, UsageErrorsNameTheFlag) {
  // Errors arise at two stages: flags and argument counts are checked on construction, number and
  // stake texts only when their getter is called. In the last case, "1+2345" has four digits after
  // the plus, where the accepted stations above have three or two.
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* flag;  // the number getter asked for, or "" for a constructor error
    const char* mention;
  } cases[] = {
      {"unknown flag", {"p.json", "--colour", "red"}, "", "--colour"},
      {"no value", {"p.json", "--from"}, "", "--from"},
      {"twice", {"p.json", "--from", "1", "--from", "2"}, "", "--from"},
      {"switch with value", {"p.json", "--cut-steps=yes"}, "", "--cut-steps"},
      {"no file", {}, "", "tables"},
      {"two files", {"a.json", "b.json"}, "", "b.json"},
      {"not a number", {"p.json", "--from", "12,5"}, "--from", "--from"},
      {"not finite", {"p.json", "--from", "inf"}, "--from", "--from"},
      {"bad list entry", {"p.json", "--stakes", "1,,3"}, "--stakes", "--stakes"},
      {"station of neither style", {"p.json", "--stakes", "1+2345"}, "--stakes", "--stakes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // This text contains none of the expected mentions, so a case that throws nothing fails the
    // check below and prints it.
    std::string message = "<no error>";
    try {
      const Arguments a = parse(c.args);
      // The std::string makes this a comparison of characters, not of pointers. With an empty flag
      // neither getter runs, so the error must come from parse.
      if (std::string(c.flag) == "--stakes")
        a.stakeList(c.flag);
      else if (*c.flag)
        a.number(c.flag);
    } catch (const UsageError& e) {
      message = e.what();
    }
    EXPECT_NE(message.find(c.mention), std::string::npos) << message;
  }
}

}  // namespace
