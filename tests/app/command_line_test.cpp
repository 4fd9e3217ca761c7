/*
 * Checks how an argument list and an environment turn into either a config or an exit code with
 * text. The environment is passed in as a plain value, so the results don't depend on the machine
 * the tests run on. Accepted lines are compared field by field; refused ones must leave the config
 * empty, and help and version do so too, but with exit code 0. The default folders and the frame
 * limit have functions of their own, which are also called directly.
 */
#include "app/command_line.hpp"

#include <gtest/gtest.h>

namespace ls::app {
namespace {

// Each path has a different root, so an expected value shows which field it came from. The cache
// variable is left unset here; the cache test fills it in itself.
Environment TestEnv() {
  Environment env;
  env.xdgDataHome = "/xdg";
  env.home = "/home/p";
  env.assets = "/assets";
  env.cwd = "/work/here";
  return env;
}

ParseResult Parse(std::vector<std::string> args) { return ParseCommandLine(args, TestEnv()); }

TEST(CommandLine, DefaultsWithoutArguments) {
  ParseResult r = Parse({});
  ASSERT_TRUE(r.config) << r.error;
  const AppConfig& c = *r.config;
  EXPECT_FALSE(c.headless);
  EXPECT_EQ(c.screenWidth, 1080);
  EXPECT_EQ(c.screenHeight, 1920);
  // Built from xdgDataHome, which wins over home when both are set.
  EXPECT_EQ(c.dataDir, "/xdg/liftshine");
  EXPECT_EQ(c.assetsDir, "/assets");
  EXPECT_FALSE(c.seedGiven);
  EXPECT_FALSE(c.frames.has_value());
  // 0 stands for no autoplay. It can't be confused with a given value, since `--autoplay 0` is
  // refused.
  EXPECT_EQ(c.autoplay, 0);
  EXPECT_FALSE(c.now.has_value());
  EXPECT_FALSE(c.devSaveLoop);
  EXPECT_EQ(c.draw, DrawMode::OnDemand);
}

TEST(CommandLine, EveryOptionReachesTheConfig) {
  // The values sit at edges where they can: the seed is the largest 64-bit number, 0 frames is a
  // legal limit, and the date is a leap day.
  ParseResult r = Parse({"--headless",
                         "--screen",
                         "720x1280",
                         "--data-dir",
                         "rel/dir",
                         "--seed",
                         "18446744073709551615",
                         "--frames",
                         "0",
                         "--trace",
                         "t.jsonl",
                         "--report",
                         "/abs/r.json",
                         "--autoplay",
                         "9",
                         "--choices",
                         "mixed",
                         "--ads",
                         "fill=0.5,inter.latency=1.5,display_fail=0.1",
                         "--remote-config",
                         "file:///tmp/rc.json",
                         "--now",
                         "2024-02-29 23:59",
                         "--screenshot-dir",
                         "shots",
                         "--screenshot-every",
                         "2.5",
                         "--scene",
                         "Splash",
                         "--notifications",
                         "--assets",
                         "/my/assets",
                         "--dev-save-loop",
                         "--draw",
                         "always"});
  ASSERT_TRUE(r.config) << r.error;
  const AppConfig& c = *r.config;
  EXPECT_TRUE(c.headless);
  EXPECT_EQ(c.screenWidth, 720);
  EXPECT_EQ(c.screenHeight, 1280);
  // Relative paths are joined to the environment's cwd, so rel/dir becomes /work/here/rel/dir,
  // while the absolute report path below stays as given.
  EXPECT_EQ(c.dataDir, "/work/here/rel/dir");
  EXPECT_EQ(c.seed, 18446744073709551615ull);
  EXPECT_TRUE(c.seedGiven);
  // The field is optional, so an explicit 0 differs from the option being absent, which leaves it
  // empty.
  EXPECT_EQ(c.frames, 0);
  EXPECT_EQ(c.traceFile, "/work/here/t.jsonl");
  EXPECT_EQ(c.reportFile, "/abs/r.json");
  EXPECT_EQ(c.autoplay, 9);
  EXPECT_EQ(c.choices, Choices::Mixed);
  EXPECT_EQ(c.ads, "fill=0.5,inter.latency=1.5,display_fail=0.1");
  // A URL is kept as typed and not joined to the cwd as the file options are.
  EXPECT_EQ(c.remoteConfigUrl, "file:///tmp/rc.json");
  ASSERT_TRUE(c.now.has_value());
  EXPECT_EQ(*c.now, (LocalDateTime{2024, 2, 29, 23, 59}));
  EXPECT_EQ(c.screenshotDir, "/work/here/shots");
  EXPECT_DOUBLE_EQ(c.screenshotEvery, 2.5);
  EXPECT_EQ(c.scene, "Splash");
  EXPECT_TRUE(c.notifications);
  EXPECT_EQ(c.assetsDir, "/my/assets");
  EXPECT_TRUE(c.devSaveLoop);
  EXPECT_EQ(c.draw, DrawMode::Always);
}

TEST(CommandLine, WrongValuesExitWithTwoAndNameTheOption) {
  // Each entry pairs an argument list with a text its error must contain. For the non-finite
  // advert numbers that text is the key inside the list, such as close_after, because naming
  // `--ads` alone would not show which setting was wrong. Several entries sit just past an
  // accepted value: the seed 18446744073709551616 is one above the 64-bit maximum, and 29 February
  // is refused for 2023 though it passes for 2024.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--screen", "1080"}, "--screen"},
      {{"--screen", "1080x"}, "--screen"},
      {{"--screen", "0x1920"}, "--screen"},
      {{"--screen", "-5x10"}, "--screen"},
      {{"--screen", "99999x100"}, "--screen"},
      {{"--screen", "10x20x30"}, "--screen"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "12a"}, "--seed"},
      {{"--seed", "18446744073709551616"}, "--seed"},
      {{"--frames", "ten"}, "--frames"},
      {{"--frames", "-3"}, "--frames"},
      {{"--frames", "1.5"}, "--frames"},
      {{"--frames", ""}, "--frames"},
      {{"--autoplay", "0"}, "--autoplay"},
      {{"--autoplay", "x"}, "--autoplay"},
      {{"--choices", "cheap"}, "--choices"},
      {{"--choices", "Free"}, "--choices"},
      {{"--draw", "sometimes"}, "--draw"},
      {{"--draw", "Always"}, "--draw"},
      {{"--ads", "fill"}, "--ads"},
      {{"--ads", "fill=lots"}, "--ads"},
      {{"--ads", "fill=1.5"}, "--ads"},
      {{"--ads", "speed=1"}, "--ads"},
      {{"--ads", "poster.fill=1"}, "--ads"},
      {{"--ads", "close_after=nan"}, "close_after"},
      {{"--ads", "close_after=inf"}, "close_after"},
      {{"--ads", "rewarded_length=inf"}, "rewarded_length"},
      {{"--ads", "revenue=nan"}, "revenue"},
      {{"--remote-config", "ftp://x"}, "--remote-config"},
      {{"--remote-config", "file://"}, "--remote-config"},
      {{"--remote-config", "/tmp/rc.json"}, "--remote-config"},
      {{"--now", "2024-02-30 10:00"}, "--now"},
      {{"--now", "2023-02-29 10:00"}, "--now"},
      {{"--now", "2024-13-01 10:00"}, "--now"},
      {{"--now", "2024-01-01 24:00"}, "--now"},
      {{"--now", "2024-01-01 10:60"}, "--now"},
      {{"--now", "2024-1-01 10:00"}, "--now"},
      {{"--now", "2024-01-01T10:00"}, "--now"},
      {{"--now", "yesterday"}, "--now"},
      {{"--screenshot-every", "1"}, "--screenshot-every"},  // no folder to write into
      {{"--screenshot-dir", "s", "--screenshot-every", "0"}, "--screenshot-every"},
      {{"--screenshot-dir", "s", "--screenshot-every", "-1"}, "--screenshot-every"},
      {{"--screenshot-dir", "s", "--screenshot-every", "inf"}, "--screenshot-every"},
      {{"--screenshot-dir", "s", "--screenshot-every", "2s"}, "--screenshot-every"},
      {{"--screenshot-on", "scene"}, "--screenshot-on"},  // no folder to write into
      {{"--screenshot-dir", "s", "--screenshot-on", ""}, "--screenshot-on"},
      {{"--screenshot-dir", "s", "--screenshot-on", "scene,,panel"}, "--screenshot-on"},
      {{"--screenshot-dir", "s", "--screenshot-on", "panel:name"}, "--screenshot-on"},
      {{"--screenshot-dir", "s", "--screenshot-on", "panel:=x"}, "--screenshot-on"},
      {{"--screenshot-dir", "s", "--screenshot-on", "panel:name="}, "--screenshot-on"},
      {{"--screenshot-dir", "s", "--screenshot-on", "pan el"}, "--screenshot-on"},
      {{"--screenshot-dir", "s", "--screenshot-on", "a/b=panel"}, "--screenshot-on"},
      {{"--screenshot-dir", "s", "--screenshot-on", "=panel"}, "--screenshot-on"},
      {{"--screenshot-dir", "s", "--screenshot-on", "panel+"}, "--screenshot-on"},
      {{"--screenshot-dir", "s", "--screenshot-on", "panel+-1"}, "--screenshot-on"},
      {{"--screenshot-dir", "s", "--screenshot-on", "panel+3601"}, "--screenshot-on"},
      {{"--screenshot-dir", "s", "--screenshot-on", "panel+1s"}, "--screenshot-on"},
      {{"--screenshot-dir", "s", "--screenshot-on", "x=panel,x=scene"}, "--screenshot-on"},  // one name twice
      {{"--data-dir", ""}, "--data-dir"},
      {{"--trace", ""}, "--trace"},
      {{"--report", ""}, "--report"},
      {{"--scene", ""}, "--scene"},
      {{"--frames"}, "--frames"},                        // value missing
      {{"--frames", "1", "--frames", "2"}, "--frames"},  // given twice
      {{"--no-such-option"}, "--no-such-option"},
      {{"--headless=maybe"}, "--headless"},
  };
  for (const auto& [args, option] : cases) {
    ParseResult r = Parse(args);
    // The joined arguments label each failure, as otherwise the loop would not tell which entry
    // broke.
    std::string shown;
    for (auto& a : args) shown += a + " ";
    EXPECT_FALSE(r.config) << shown;
    EXPECT_EQ(r.exitCode, 2) << shown;
    // rfind with position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(r.error.rfind("liftshine: ", 0), 0u) << r.error;
    EXPECT_NE(r.error.find(option), std::string::npos) << shown << "-> " << r.error;
    // The error has to be a single line without a trailing newline.
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
    // Usage errors leave `out` empty; that field carries the help and version texts.
    EXPECT_TRUE(r.out.empty()) << shown;
  }
}

TEST(CommandLine, ScreenshotOnNamesItsShotsAndReplacesThePeriodicOnes) {
  // A trigger is an optional shot name with `=`, an event, any number of `:key=value` filters and
  // an optional `+seconds` delay; commas separate triggers. The first one here is named win, waits
  // for a panel event with two matching fields and shoots 1.25 s later.
  ParseResult r = Parse({"--screenshot-dir", "s", "--screenshot-on",
                         "win=panel:name=WinPanel:action=show+1.25,ad:op=show:format=rewarded,scene"});
  ASSERT_TRUE(r.config) << r.error;
  // Without a given name the shot is named after its trigger with the punctuation turned into
  // underscores, so ad:op=show:format=rewarded becomes ad_op_show_format_rewarded. Filters keep
  // their order, and a missing delay is 0.
  const std::vector<ScreenshotTrigger> want = {
      {"win", "panel", {{"name", "WinPanel"}, {"action", "show"}}, 1.25},
      {"ad_op_show_format_rewarded", "ad", {{"op", "show"}, {"format", "rewarded"}}, 0.0},
      {"scene", "scene", {}, 0.0},
  };
  EXPECT_EQ(r.config->screenshotOn, want);
  EXPECT_EQ(r.config->screenshotEvery, 0.0) << "no periodic shots unless asked for";
  // Asking for both keeps both: the triggers only switch off the default period, not an explicit
  // one.
  ParseResult both = Parse({"--screenshot-dir", "s", "--screenshot-every", "2", "--screenshot-on", "scene"});
  ASSERT_TRUE(both.config) << both.error;
  EXPECT_EQ(both.config->screenshotEvery, 2.0);
  EXPECT_TRUE(Parse({}).config->screenshotOn.empty());
}

TEST(CommandLine, HelpAndVersionExitWithZero) {
  ParseResult help = Parse({"--help"});
  // No config is produced although nothing went wrong, so a caller has to look at the exit code to
  // tell this from an error.
  EXPECT_FALSE(help.config);
  EXPECT_EQ(help.exitCode, 0);
  for (const char* opt : {"--headless",       "--screen",
                          "--data-dir",       "--seed",
                          "--frames",         "--trace",
                          "--report",         "--autoplay",
                          "--choices",        "--ads",
                          "--remote-config",  "--now",
                          "--screenshot-dir", "--screenshot-every",
                          "--screenshot-on",  "--scene",
                          "--draw",           "on-demand|always",
                          "--notifications",  "600-frame demo"})
    EXPECT_NE(help.out.find(opt), std::string::npos) << opt;
  EXPECT_EQ(help.out.find("--dev-save-loop"), std::string::npos) << "development options stay hidden";
  ParseResult version = Parse({"--version"});
  EXPECT_FALSE(version.config);
  EXPECT_EQ(version.exitCode, 0);
  // The version macro is a string literal joined at compile time, and the comparison is exact,
  // including the final newline.
  EXPECT_EQ(version.out, "liftshine " LIFTSHINE_VERSION "\n");
}

TEST(CommandLine, DataDirFollowsTheEnvironment) {
  // The steps change one environment in turn, going down the fallbacks: an absolute XDG path, then
  // home, then nothing.
  Environment env = TestEnv();
  EXPECT_EQ(DefaultDataDir(env), "/xdg/liftshine");
  env.xdgDataHome = "relative/path";  // not absolute: ignored, as the XDG rules say
  EXPECT_EQ(DefaultDataDir(env), "/home/p/.local/share/liftshine");
  env.xdgDataHome = "";
  EXPECT_EQ(DefaultDataDir(env), "/home/p/.local/share/liftshine");
  env.home = "";
  // An empty result means no folder could be found; it is not an error by itself. The parse below
  // turns it into exit code 2 and points to the option that solves it.
  EXPECT_EQ(DefaultDataDir(env), "");
  ParseResult r = ParseCommandLine(std::vector<std::string>{}, env);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.error.find("--data-dir"), std::string::npos);
  // The same bare environment works once the folder is given, so the fallbacks matter only without
  // the option.
  r = ParseCommandLine(std::vector<std::string>{"--data-dir", "/d"}, env);
  ASSERT_TRUE(r.config);
  EXPECT_EQ(r.config->dataDir, "/d");
}

TEST(CommandLine, CacheDirFollowsTheEnvironment) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* want;
  };
  // The columns are the XDG cache path, home and the expected folder. Unlike the data folder, an
  // empty cache folder is accepted by the parser.
  const Case cases[] = {{"/xdgc", "/home/p", "/xdgc/liftshine"},
                        {"relative", "/home/p", "/home/p/.cache/liftshine"},  // the XDG rules ignore it
                        {"", "/home/p", "/home/p/.cache/liftshine"},
                        {"", "", ""}};  // nothing cached on disk
  for (const Case& c : cases) {
    Environment env = TestEnv();
    env.xdgCacheHome = c.xdg;
    env.home = c.home;
    EXPECT_EQ(DefaultCacheDir(env), c.want) << c.xdg << " " << c.home;
    // The data folder is given explicitly because the last case has no home; its cache path is
    // empty, and the parse must still succeed.
    ParseResult r = ParseCommandLine(std::vector<std::string>{"--data-dir", "/d"}, env);
    ASSERT_TRUE(r.config);
    EXPECT_EQ(r.config->cacheDir, c.want);
  }
}

TEST(CommandLine, TapsArePointsOnTheScreenInTheOrderGiven) {
  // The form is seconds:x,y. The points lie on the last usable edges of the default 1080x1920
  // screen: row 1919 and column 1079.5 are inside, while 1080 and 1920 are refused further down.
  ParseResult r = Parse({"--tap", "2.5:540,1500", "--tap", "0:0,1919", "--tap", "7:1079.5,0"});
  ASSERT_TRUE(r.config) << r.error;
  // The taps stay in command-line order and are not sorted by time: 2.5 comes before 0.
  EXPECT_EQ(r.config->taps, (std::vector<ScriptedTap>{{2.5, 540, 1500}, {0, 0, 1919}, {7, 1079.5f, 0}}));
  // The point is checked against the --screen, wherever it stands on the line.
  r = Parse({"--tap", "2.5:540,1500", "--screen", "216x384"});
  EXPECT_FALSE(r.config) << "540,1500 lies outside a 216x384 screen";
  // The same small screen accepts 200,380, as 200 < 216 and 380 < 384, so the refusal above came
  // from the point and not from the screen size.
  r = Parse({"--tap", "1:200,380", "--screen", "216x384"});
  EXPECT_TRUE(r.config) << r.error;
  // Covers missing parts, stray characters and spaces, times that are negative, not finite or too
  // large, and points just off the screen.
  for (const char* bad : {"", "1:5", "1,5,6", "x:1,2", "1:a,2", "-1:5,5", "nan:5,5", "inf:5,5", "1:5,-1",
                          "1:1080,5", "1:5,1920", "1:5,5,", "1:5 ,5", "2000000:5,5"}) {
    r = Parse({"--tap", bad});
    EXPECT_FALSE(r.config) << bad;
    EXPECT_EQ(r.exitCode, 2) << bad;
    // The prefix runs up to the opening quote, so the message must go on to quote the refused
    // value.
    EXPECT_EQ(r.error.rfind("liftshine: --tap: '", 0), 0u) << r.error;
  }
}

TEST(CommandLine, FrameLimitRules) {
  // One config is built up step by step, and each setting overrides the ones before it: an
  // explicit frame count beats autoplay, autoplay beats the headless bound, and a plain window has
  // no limit. Setting the fields in another order would not show this precedence.
  AppConfig c;
  EXPECT_FALSE(EffectiveFrameLimit(c).has_value()) << "a window runs until closed";
  c.headless = true;
  EXPECT_EQ(EffectiveFrameLimit(c), AppConfig::kDemoFrames) << "headless demo is bounded";
  c.autoplay = 3;
  EXPECT_FALSE(EffectiveFrameLimit(c).has_value()) << "autoplay runs until the player is done";
  // Autoplay and headless are still set here, so 42 shows that the explicit count wins over both.
  c.frames = 42;
  EXPECT_EQ(EffectiveFrameLimit(c), 42);
}

}  // namespace
}  // namespace ls::app
