#include "engine/prefs/prefs.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "engine/core/engine.hpp"
#include "engine/prefs/atomic_file.hpp"
#include "support/temp_dir.hpp"

namespace ls {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;
namespace fs = std::filesystem;

// An engine only for its log and trace; trace events are collected as JSON.
struct PrefsFixture : ::testing::Test {
  PrefsFixture() {
    engine.log().set_stderrEnabled(false);
    engine.trace().AddListener([this](const nlohmann::json& j) { events.push_back(j); });
  }
  Prefs Make() { return Prefs(dir.File("prefs.json"), &engine.log(), &engine.trace()); }
  std::vector<nlohmann::json> Events(const std::string& op) const {
    std::vector<nlohmann::json> out;
    for (auto& e : events)
      if (e["ev"] == "prefs" && e["op"] == op) out.push_back(e);
    return out;
  }
  std::vector<fs::path> Files() const {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir.path())) out.push_back(e.path().filename());
    return out;
  }

  TempDir dir;
  Engine engine;
  std::vector<nlohmann::json> events;
};

TEST_F(PrefsFixture, RoundTripsEveryTypeThroughTheFile) {
  const float floats[] = {0.1f,
                          1.0f / 3.0f,
                          -0.0f,
                          3.4028235e38f,
                          1.17549435e-38f,
                          1e-45f,
                          16777217.0f,
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  {
    Prefs p = Make();
    ASSERT_TRUE(p.Load());
    p.SetInt("ShowRate", 1);
    p.SetInt("min", std::numeric_limits<int>::min());
    p.SetInt("max", std::numeric_limits<int>::max());
    p.SetString("PlayerData", R"({"currentLevel":4,"money":50})");
    p.SetString("odd \"key\"\n", "line1\nline2 \xc3\xa9 \\ \"");
    p.SetString("empty", "");
    for (size_t i = 0; i < std::size(floats); ++i) p.SetFloat("f" + std::to_string(i), floats[i]);
    p.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(p.Save());
    EXPECT_FALSE(p.dirty());
  }
  Prefs q = Make();
  ASSERT_TRUE(q.Load());
  EXPECT_EQ(q.GetInt("ShowRate"), 1);
  EXPECT_EQ(q.GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(q.GetInt("max"), std::numeric_limits<int>::max());
  EXPECT_EQ(q.GetString("PlayerData"), R"({"currentLevel":4,"money":50})");
  EXPECT_EQ(q.GetString("odd \"key\"\n"), "line1\nline2 \xc3\xa9 \\ \"");
  EXPECT_TRUE(q.HasKey("empty"));
  for (size_t i = 0; i < std::size(floats); ++i) {
    const float back = q.GetFloat("f" + std::to_string(i), 42.0f);
    // Bit-exact, sign of zero included.
    EXPECT_EQ(std::signbit(back), std::signbit(floats[i])) << i;
    EXPECT_EQ(back, floats[i]) << i;
  }
  EXPECT_TRUE(std::isnan(q.GetFloat("nan")));
  // Types are kept: an int is not read as a float and the other way round.
  EXPECT_EQ(q.GetFloat("ShowRate", -1.0f), -1.0f);
  EXPECT_EQ(q.GetInt("f0", -1), -1);
  EXPECT_EQ(q.GetString("ShowRate", "d"), "d");
}

TEST_F(PrefsFixture, StoredFormNamesEachType) {
  Prefs p = Make();
  p.SetInt("ShowRate", 1);
  p.SetFloat("v", 0.5f);
  p.SetString("s", "x");
  ASSERT_TRUE(p.Save());
  auto j = nlohmann::json::parse(ReadFile(p.path()));
  EXPECT_EQ(j, nlohmann::json::parse(R"({"ShowRate":{"i":1},"v":{"f":0.5},"s":{"s":"x"}})"));
}

TEST_F(PrefsFixture, HasAndDeleteKey) {
  Prefs p = Make();
  EXPECT_FALSE(p.HasKey("a"));
  EXPECT_EQ(p.GetInt("a", 7), 7);
  p.SetInt("a", 3);
  p.SetString("b", "x");
  EXPECT_TRUE(p.HasKey("a"));
  p.SetString("a", "now a string");  // a key holds one value of one type
  EXPECT_EQ(p.GetInt("a", 7), 7);
  EXPECT_EQ(p.GetString("a"), "now a string");
  p.DeleteKey("a");
  p.DeleteKey("never there");
  EXPECT_FALSE(p.HasKey("a"));
  ASSERT_TRUE(p.Save());
  Prefs q = Make();
  ASSERT_TRUE(q.Load());
  EXPECT_FALSE(q.HasKey("a"));
  EXPECT_EQ(q.GetString("b"), "x");
  q.DeleteAll();
  EXPECT_TRUE(q.values().empty());
}

TEST_F(PrefsFixture, MissingFileIsAnEmptyStoreWithoutError) {
  Prefs p = Make();
  EXPECT_TRUE(p.Load());
  EXPECT_TRUE(p.values().empty());
  EXPECT_EQ(engine.log().CountAtLeast(LogLevel::Warning), 0u);
  EXPECT_FALSE(fs::exists(p.path()));  // nothing is written until Save
}

TEST_F(PrefsFixture, UnreadableFileIsMovedAsideWithAnErrorNamingBothPaths) {
  const std::string bad[] = {
      "{\"PlayerData\":{\"s\":\"abc",  // torn in the middle
      "",                              // empty file
      "[1,2]",                         // not an object
      R"({"a":5})",                    // value without its type
      R"({"a":{"i":"5"}})",            // int tag holding a string
      R"({"a":{"i":1.5}})",            // int tag holding a fraction
      R"({"a":{"i":1,"s":"x"}})",      // two types at once
      R"({"a":{"f":"fast"}})",         // float tag holding a word
      R"({"a":{"i":4294967296}})",     // out of int range
      "\xff\xfe{}",                    // not text
  };
  for (const std::string& text : bad) {
    TempDir d;
    const std::string path = d.File("prefs.json");
    WriteFile(path, text);
    std::vector<std::string> errors;
    int sink = engine.log().AddSink([&](LogLevel l, std::string_view m) {
      if (l == LogLevel::Error) errors.emplace_back(m);
    });
    Prefs p(path, &engine.log(), &engine.trace());
    EXPECT_FALSE(p.Load()) << text;
    engine.log().RemoveSink(sink);
    EXPECT_TRUE(p.values().empty());
    ASSERT_FALSE(p.movedAside().empty()) << text;
    EXPECT_EQ(p.movedAside().rfind(path + ".unreadable-", 0), 0u) << p.movedAside();
    EXPECT_EQ(ReadFile(p.movedAside()), text) << "the player's file is kept byte for byte";
    EXPECT_FALSE(fs::exists(path));
    ASSERT_EQ(errors.size(), 1u) << text;
    EXPECT_NE(errors[0].find(path + " "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(p.movedAside()), std::string::npos) << errors[0];
    EXPECT_EQ(errors[0].rfind("Prefs: ", 0), 0u);
    // The game goes on: a save writes a fresh file and leaves the moved one alone.
    p.SetInt("x", 1);
    EXPECT_TRUE(p.Save());
    EXPECT_EQ(ReadFile(p.movedAside()), text);
  }
}

// What is not a store file at all is moved aside the same way, with a reason that says what it
// is; an endless file is read no further than the cap.
TEST_F(PrefsFixture, DirectoryAndEndlessFileAreUnreadableAndSaidSo) {
  struct Case {
    const char* what;
    void (*make)(const std::string& path);
    const char* reason;
  };
  const Case cases[] = {
      {"directory", [](const std::string& path) { fs::create_directories(path + "/inside"); },
       "(it is a directory)"},
      {"link to /dev/zero", [](const std::string& path) { fs::create_symlink("/dev/zero", path); },
       "(it is larger than 16 MiB)"},
  };
  for (const auto& c : cases) {
    TempDir d;
    const std::string path = d.File("prefs.json");
    c.make(path);
    std::vector<std::string> errors;
    int sink = engine.log().AddSink([&](LogLevel l, std::string_view m) {
      if (l == LogLevel::Error) errors.emplace_back(m);
    });
    Prefs p(path, &engine.log(), &engine.trace());
    EXPECT_FALSE(p.Load()) << c.what;
    engine.log().RemoveSink(sink);
    ASSERT_EQ(errors.size(), 1u) << c.what;
    EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    ASSERT_FALSE(p.movedAside().empty()) << c.what;
    EXPECT_TRUE(fs::exists(fs::symlink_status(p.movedAside()))) << "kept aside: " << c.what;
    p.SetInt("x", 1);
    EXPECT_TRUE(p.Save()) << c.what;
  }
  // Just under the cap is still read (and found not to be a store), just over it is not.
  for (const size_t size : {Prefs::kMaxFileBytes, Prefs::kMaxFileBytes + 1}) {
    TempDir d;
    WriteFile(d.File("prefs.json"), std::string(size, ' '));
    Prefs p(d.File("prefs.json"), &engine.log(), &engine.trace());
    EXPECT_FALSE(p.Load());
    EXPECT_EQ(p.lastError().find("larger than") != std::string::npos, size > Prefs::kMaxFileBytes)
        << p.lastError();
  }
}

TEST_F(PrefsFixture, TwoUnreadableFilesInOneSecondKeepBoth) {
  const std::string path = dir.File("prefs.json");
  WriteFile(path, "first");
  Prefs a = Make();
  EXPECT_FALSE(a.Load());
  WriteFile(path, "second");
  Prefs b = Make();
  EXPECT_FALSE(b.Load());
  ASSERT_NE(a.movedAside(), b.movedAside());
  EXPECT_EQ(ReadFile(a.movedAside()), "first");
  EXPECT_EQ(ReadFile(b.movedAside()), "second");
}

TEST_F(PrefsFixture, FailedSaveKeepsTheOldFileAndTheValues) {
  Prefs p = Make();
  p.SetInt("level", 3);
  ASSERT_TRUE(p.Save());
  const std::string before = ReadFile(p.path());
  // A directory where the temporary file must go makes the write fail (even for root).
  fs::create_directory(TemporaryPathFor(p.path()));
  p.SetInt("level", 4);
  EXPECT_FALSE(p.Save());
  EXPECT_TRUE(p.dirty());
  EXPECT_NE(p.lastError().find(p.path()), std::string::npos) << p.lastError();
  EXPECT_EQ(ReadFile(p.path()), before);
  EXPECT_EQ(p.GetInt("level"), 4);
  auto saves = Events("save");
  ASSERT_EQ(saves.size(), 2u);
  EXPECT_EQ(saves[1]["ok"], false);
  EXPECT_EQ(saves[1]["path"], p.path());
  EXPECT_FALSE(p.lastSaveOk());
  // A save that keeps failing for the same reason is logged once.
  const size_t errorsBefore = engine.log().CountAtLeast(LogLevel::Error);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(p.Save());
  EXPECT_EQ(engine.log().CountAtLeast(LogLevel::Error), errorsBefore);
  fs::create_directory(TemporaryPathFor(p.path()) + "/blocker");  // the same reason
  EXPECT_FALSE(p.Save());
  EXPECT_EQ(engine.log().CountAtLeast(LogLevel::Error), errorsBefore);
  // Once the obstacle is gone the next save goes through.
  fs::remove_all(TemporaryPathFor(p.path()));
  EXPECT_TRUE(p.Save());
  EXPECT_TRUE(p.lastSaveOk());
  // After a success the next failure is told again.
  fs::create_directory(TemporaryPathFor(p.path()));
  EXPECT_FALSE(p.Save());
  EXPECT_EQ(engine.log().CountAtLeast(LogLevel::Error), errorsBefore + 1);
  fs::remove(TemporaryPathFor(p.path()));
  EXPECT_TRUE(p.Save());
  Prefs q = Make();
  ASSERT_TRUE(q.Load());
  EXPECT_EQ(q.GetInt("level"), 4);
}

// A disk that fills up in the middle of the write (here the file-size limit, which fails the
// write with EFBIG the same way): the target is unchanged and the temporary is removed, so no
// empty leftover stays beside the store.
TEST_F(PrefsFixture, AWriteCutShortLeavesNoTemporary) {
  const std::string path = dir.File("plan.json");
  WriteFile(path, "old");
  struct sigaction ignore = {};
  struct sigaction before = {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &before);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 8;
  setrlimit(RLIMIT_FSIZE, &small);
  std::string why;
  const bool ok = WriteFileAtomically(path, std::string(4096, 'x'), &why);
  setrlimit(RLIMIT_FSIZE, &saved);
  sigaction(SIGXFSZ, &before, nullptr);
  EXPECT_FALSE(ok);
  EXPECT_NE(why.find(std::strerror(EFBIG)), std::string::npos) << why;
  EXPECT_EQ(ReadFile(path), "old");
  EXPECT_EQ(Files(), std::vector<fs::path>{"plan.json"});
}

TEST_F(PrefsFixture, SaveIntoMissingDirectoryFails) {
  Prefs p(dir.File("no/such/dir/prefs.json"), &engine.log(), &engine.trace());
  p.SetInt("a", 1);
  EXPECT_FALSE(p.Save());
  EXPECT_EQ(engine.log().CountAtLeast(LogLevel::Error), 1u);
}

TEST_F(PrefsFixture, SaveLeavesNoTemporaryAndLoadRemovesLeftovers) {
  Prefs p = Make();
  p.SetInt("a", 1);
  ASSERT_TRUE(p.Save());
  EXPECT_EQ(Files(), std::vector<fs::path>{"prefs.json"});
  // A temporary left by a process that was killed (pid 0x7ffffffe does not run) is cleaned up.
  WriteFile(dir.File("prefs.json.tmp-2147483646"), "{\"a\":");
  WriteFile(dir.File("prefs.json.tmp-notapid"), "keep");
  Prefs q = Make();
  ASSERT_TRUE(q.Load());
  EXPECT_FALSE(fs::exists(dir.File("prefs.json.tmp-2147483646")));
  EXPECT_TRUE(fs::exists(dir.File("prefs.json.tmp-notapid")));
}

TEST_F(PrefsFixture, EveryWriteAndSaveIsTraced) {
  engine.trace().set_hashing(false);
  Prefs p = Make();
  p.SetInt("i", 1);
  p.SetFloat("f", 0.25f);
  p.SetString("s", "hi");
  p.DeleteKey("i");
  p.Save();
  auto sets = Events("set");
  ASSERT_EQ(sets.size(), 3u);
  EXPECT_EQ(sets[0]["key"], "i");
  EXPECT_EQ(sets[0]["type"], "int");
  EXPECT_EQ(sets[0]["value"], 1);
  EXPECT_EQ(sets[1]["type"], "float");
  EXPECT_EQ(sets[1]["value"], 0.25);
  EXPECT_EQ(sets[2]["type"], "string");
  EXPECT_EQ(sets[2]["value"], "hi");
  EXPECT_EQ(Events("delete").size(), 1u);
  auto saves = Events("save");
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0]["ok"], true);
  EXPECT_EQ(saves[0]["path"], p.path());
}

TEST(Prefs, InMemoryStoreNeverTouchesDisk) {
  Prefs p("");
  EXPECT_TRUE(p.Load());
  p.SetInt("a", 1);
  EXPECT_TRUE(p.Save());
  EXPECT_EQ(p.GetInt("a"), 1);
}

}  // namespace
}  // namespace ls
