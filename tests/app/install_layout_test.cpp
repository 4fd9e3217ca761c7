// How an installed game finds its content, and the manual page that ships with it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "app/command_line.hpp"
#include "app/content_dir.hpp"
#include "process.hpp"
#include "support/temp_dir.hpp"

namespace ls::app {
namespace {

// Checks which content directory a start picks, first by calling FindContentDir directly, then
// through ParseCommandLine with a hand-filled Environment. The last test runs the built executable
// with --help, loads its output and the manual page through Slurp, and compares the two as text.
// Each test has its own TempDir, in which it lays out the folders it needs.
std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The empty scenes folder is all these tests supply to make a directory count as content;
// create_directories adds the missing parents.
void MakeContent(const std::string& dir) { std::filesystem::create_directories(dir + "/scenes"); }

TEST(ContentDir, TheInstalledContentComesFirstThenTheSourceTree) {
  testing::TempDir t;
  const std::string prefix = t.File("prefix"), source = t.File("src/assets");
  std::filesystem::create_directories(prefix + "/bin");
  struct Case {
    bool installed, inSource;
    std::string found;
  };
  const std::vector<Case> cases = {
      {true, true, prefix + "/share/liftshine"},
      {false, true, source},
      {true, false, prefix + "/share/liftshine"},
      {false, false, ""},
  };
  for (const Case& c : cases) {
    // The cases share one TempDir, so both trees are cleared first; otherwise content from the
    // first row would still be found in the later ones.
    std::filesystem::remove_all(prefix + "/share");
    std::filesystem::remove_all(t.File("src"));
    if (c.installed) MakeContent(prefix + "/share/liftshine");
    if (c.inSource) MakeContent(source);
    const ContentSearch s = FindContentDir(prefix + "/bin", source);
    EXPECT_EQ(s.dir, c.found);
    if (c.found.empty()) {
      EXPECT_EQ(s.looked, (std::vector<std::string>{prefix + "/share/liftshine", source}));
    }
  }
  // A folder without the game's scenes is not content (an unrelated share/liftshine).
  std::filesystem::create_directories(prefix + "/share/liftshine/other");
  // The last case left neither tree behind, so "other" is the only thing inside share/liftshine
  // here.
  EXPECT_EQ(FindContentDir(prefix + "/bin", "").dir, "");
}

TEST(ContentDir, NamedContentWinsAndTheInstalledOneIsFoundFromTheProgram) {
  testing::TempDir t;
  MakeContent(t.File("share/liftshine"));
  Environment env;
  env.home = "/home/p";
  env.cwd = "/elsewhere";
  env.exeDir = t.File("bin");
  // Nothing is named yet, so the result has to come from exeDir: bin and share are siblings in the
  // temp dir.
  ParseResult r = ParseCommandLine(std::vector<std::string>{}, env);
  ASSERT_TRUE(r.config) << r.error;
  EXPECT_EQ(r.config->assetsDir, t.File("share/liftshine"));
  env.assets = "mine";
  r = ParseCommandLine(std::vector<std::string>{}, env);
  ASSERT_TRUE(r.config) << r.error;
  // The relative "mine" is joined to env.cwd. The test never creates that folder, so a named
  // directory is taken without the scenes check.
  EXPECT_EQ(r.config->assetsDir, "/elsewhere/mine");
  EXPECT_EQ(r.config->assetsFrom, "$LIFTSHINE_ASSETS");
  // env.assets is still "mine", which makes this show that the option outranks the variable.
  r = ParseCommandLine(std::vector<std::string>{"--assets", "/given"}, env);
  ASSERT_TRUE(r.config) << r.error;
  EXPECT_EQ(r.config->assetsDir, "/given");
}

// Every option --help lists is described in liftshine(6).
TEST(ManPage, DescribesEveryOptionOfHelp) {
  testing::TempDir t;
  const auto exit = testing::Run(LIFTSHINE_BINARY, {"--help"}, t.File("help.txt"));
  ASSERT_TRUE(exit.exited);
  ASSERT_EQ(exit.code, 0);
  const std::string help = Slurp(t.File("help.txt"));
  const std::string man = Slurp(LIFTSHINE_MAN_PAGE);
  // Slurp returns an empty string for a file it cannot open, so this stops before every option is
  // reported as undescribed.
  ASSERT_FALSE(man.empty()) << LIFTSHINE_MAN_PAGE;
  std::set<std::string> options;
  // Group 2 is the bare name: in "  -h, --help" the match starts at the space and yields "--help".
  const std::regex option(R"((^|[ ,])(--[a-z][a-z-]+))");
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("  -", 0) != 0) continue;  // option rows start with two spaces and a dash
    for (std::sregex_iterator it(line.begin(), line.end(), option), end; it != end; ++it)
      options.insert((*it)[2]);
  }
  // Guards the loop below, which would pass without checking anything if no option were
  // recognised.
  EXPECT_GE(options.size(), 10u) << help;
  for (const std::string& o : options) {
    std::string roff;
    // The page is searched in its roff source, where a dash is written \-, so "--data-dir" is
    // looked up as "\-\-data\-dir".
    for (char c : o) roff += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(man.find(roff), std::string::npos) << o << " is not in " << LIFTSHINE_MAN_PAGE;
  }
  EXPECT_NE(man.find("liftshine " LIFTSHINE_VERSION), std::string::npos) << "the man page's version";
}

}  // namespace
}  // namespace ls::app
