/*
 * Covers the path from a page's query string to the program's command line. UrlQueryToArguments
 * either yields arguments or names the faulty part in its error, and ParseCommandLine then judges
 * the values. AddSiteRemoteConfig fills in a default configuration address, and ResolveUrl turns
 * relative addresses into full ones against the page.
 */
#include "app/url_options.hpp"

#include <gtest/gtest.h>

#include "app/command_line.hpp"

namespace ls::app {
namespace {

using Args = std::vector<std::string>;
// The base for relative addresses is the folder /game/. Its own seed=1 is not picked up: an empty
// query still gives no arguments.
const char* kPage = "http://127.0.0.1:8080/game/index.html?seed=1";

// Values are unescaped, so %3D becomes = and + a space, while empty pairs and the part after # are
// dropped. The switch trace=1 turns into a path and trace=0 into no argument.
TEST(UrlOptions, QueryBecomesTheCommandLine) {
  struct Case {
    const char* query;
    Args args;
  } cases[] = {
      {"", {}},
      {"?", {}},
      {"?seed=1&autoplay=1&trace=1", {"--seed", "1", "--autoplay", "1", "--trace", "/dev/stdout"}},
      {"seed=7&trace=0", {"--seed", "7"}},
      {"?choices=paid&ads=fill%3D0.5%2Cfail%3D0", {"--choices", "paid", "--ads", "fill=0.5,fail=0"}},
      {"?now=2026-12-30+10%3A30", {"--now", "2026-12-30 10:30"}},
      {"?frames=600&&seed=2#top", {"--frames", "600", "--seed", "2"}},
      {"?remote-config=config.json", {"--remote-config", "http://127.0.0.1:8080/game/config.json"}},
      {"?remote-config=/rc.json", {"--remote-config", "http://127.0.0.1:8080/rc.json"}},
      {"?remote-config=https%3A%2F%2Fexample.test%2Frc", {"--remote-config", "https://example.test/rc"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    const UrlArguments u = UrlQueryToArguments(c.query, kPage);
    EXPECT_EQ(u.error, "");
    EXPECT_EQ(u.args, c.args);
  }
}

TEST(UrlOptions, WrongQueriesNameWhatIsWrong) {
  struct Case {
    const char* query;
    const char* error;
  } cases[] = {
      {"?data-dir=/etc", "?data-dir= is not an option of the page"},
      {"?headless=1", "?headless= is not an option of the page"},
      {"?seed=1&seed=2", "?seed= is given twice"},
      {"?seed", "?seed needs a value"},
      {"?trace=yes", "?trace=: 'yes' is not 0 or 1"},
      {"?seed=%zz", "broken %-escape in 'seed=%zz'"},
      {"?seed=1%", "broken %-escape"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    const UrlArguments u = UrlQueryToArguments(c.query, kPage);
    // A substring match, so the message may say more than the table lists.
    EXPECT_NE(u.error.find(c.error), std::string::npos) << u.error;
  }
}

// The converter passes autoplay=lots on without an error; ParseCommandLine is what refuses it,
// with exit code 2.
TEST(UrlOptions, ValuesGetTheCommandLinesOwnChecks) {
  Environment env;
  env.cwd = "/";
  Args args = {"--data-dir", "/data", "--assets", "/assets"};
  const UrlArguments u = UrlQueryToArguments("?autoplay=lots", kPage);
  ASSERT_EQ(u.error, "");
  args.insert(args.end(), u.args.begin(), u.args.end());
  const ParseResult r = ParseCommandLine(args, env);
  EXPECT_FALSE(r.config);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.error.find("--autoplay"), std::string::npos) << r.error;
}

// Without ?remote-config= the page asks its own folder; a URL given in the query is kept.
TEST(UrlOptions, SiteRemoteConfigOnlyWhenNoneIsGiven) {
  Args args = UrlQueryToArguments("?seed=1", kPage).args;
  // Edits the list in place and appends its pair at the end.
  AddSiteRemoteConfig(&args, kPage);
  EXPECT_EQ(args, (Args{"--seed", "1", "--remote-config", "http://127.0.0.1:8080/game/remote-config.json"}));
  args = UrlQueryToArguments("?remote-config=rc.json&seed=1", kPage).args;
  AddSiteRemoteConfig(&args, kPage);
  EXPECT_EQ(args, (Args{"--remote-config", "http://127.0.0.1:8080/game/rc.json", "--seed", "1"}));
}

// The page's query and fragment are cut, then the name replaces what follows the last slash, so
// page.html gives way to a.json. A leading slash keeps only scheme, host and port, and an address
// with its own scheme is returned unchanged.
TEST(UrlOptions, ResolvesAgainstThePage) {
  EXPECT_EQ(ResolveUrl("a.json", "http://h:1/x/y/page.html?q#f"), "http://h:1/x/y/a.json");
  EXPECT_EQ(ResolveUrl("a.json", "http://h:1"), "http://h:1/a.json");
  EXPECT_EQ(ResolveUrl("/a.json", "http://h:1/x/"), "http://h:1/a.json");
  EXPECT_EQ(ResolveUrl("file:///tmp/a.json", "http://h/"), "file:///tmp/a.json");
}

}  // namespace
}  // namespace ls::app
