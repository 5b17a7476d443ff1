// pclprefs when the disk under the user's temporary folder, or under the
// registry, is full: the sheet says the settings were not saved, the
// program fails, and what was saved before stays as it was. Each run is a
// child in a mount namespace of its own, where the folder is a small file
// system filled to the last byte.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/install.h"
#include "plat/sysroot.h"
#include "sysroot_fixture.h"
#include "win/file.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Outcome {
  int status = -1;  // 77: no mount namespace to be had
  std::string out, err;
};

// Fills the file system of `folder` until it takes no more.
bool Fill(const std::string& folder) {
  const int fd = open((folder + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return false;
  static const char block[4096] = {};
  while (write(fd, block, sizeof block) > 0) {
  }
  // The last partial block too.
  while (write(fd, block, 1) > 0) {
  }
  close(fd);
  return true;
}

class FullDiskTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(host::InstallSamplePrinter("", &error)) << error;
    WCHAR temp[MAX_PATH + 1] = {};
    ASSERT_NE(0u, GetTempPathW(MAX_PATH + 1, temp));
    tempFolder_ = plat::ToHostPath(temp);
    while (tempFolder_.size() > 1 && tempFolder_.back() == '/') tempFolder_.pop_back();
    fs::create_directories(tempFolder_);
    script_ = root_.path() + "/collate.txt";
    std::ofstream(script_) << "click 1031\nok\n";
  }

  // pclprefs with the script (or another program), `full` being a small
  // file system holding the files it held before and no free byte.
  Outcome RunWithFull(const std::string& full, const std::string& name = "pclprefs",
                      std::vector<std::string> args = {}) {
    const std::string keep = root_.path() + "/kept";
    fs::remove_all(keep);
    fs::copy(full, keep, fs::copy_options::recursive);
    const std::string outPath = root_.path() + "/prefs.out", errPath = root_.path() + "/prefs.err";
    const std::string program = host::ProgramFolder() + "/" + name;
    // An application's print set-up: the sheet stores the user's record
    // and settings bundle itself.
    if (args.empty() && name == "pclprefs") args = {"--script", script_, "--save", root_.path() + "/app.devmode"};
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
          mount("tmpfs", full.c_str(), "tmpfs", 0, "size=256k") != 0) {
        _exit(77);
      }
      std::error_code ec;
      fs::copy(keep, full, fs::copy_options::recursive, ec);
      if (ec || !Fill(full)) _exit(78);
      const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(79);
      execve(program.c_str(), argv.data(), environ);
      _exit(80);
    }
    Outcome o;
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child) {
      o.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    o.out = ReadAll(outPath);
    o.err = ReadAll(errPath);
    return o;
  }

  // The bundle files in the temporary folder, by name, with their bytes.
  std::vector<std::pair<std::string, std::string>> Bundles() const {
    std::vector<std::pair<std::string, std::string>> out;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(tempFolder_, ec)) {
      if (entry.is_regular_file()) out.emplace_back(entry.path().string(), ReadAll(entry.path().string()));
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  std::string tempFolder_, script_;
};

// pclprefs with a script on a disk with room.
Outcome RunWithRoom(const std::string& script, const std::string& out) {
  const std::string command = host::ProgramFolder() + "/pclprefs --script " + script + " --save " + out +
                              ".devmode > " + out + " 2>&1";
  Outcome r;
  r.status = WEXITSTATUS(std::system(command.c_str()));
  r.out = ReadAll(out);
  return r;
}

TEST_F(FullDiskTest, AFullDiskIsReportedAndTheSettingsFromBeforeStay) {
  const std::string hive = root_.path() + "/registry/HKCU.hive";
  const auto expectReported = [&](const Outcome& o, const std::string& cause) {
    if (o.status == 77) GTEST_SKIP() << "no mount namespace can be made here";
    EXPECT_EQ(1, o.status) << o.out << o.err;
    EXPECT_EQ(0u, o.err.rfind("pclprefs: the settings were not saved: The settings could not be saved to ", 0))
        << o.err;
    EXPECT_NE(std::string::npos, o.err.find(cause)) << o.err;
    EXPECT_NE(std::string::npos, o.err.find("The settings from before are kept")) << o.err;
    EXPECT_EQ(std::string::npos, o.out.find("OK")) << o.out;
  };
  {
    SCOPED_TRACE("the registry's disk, before the user has a record");
    const Outcome o = RunWithFull(root_.path() + "/registry");
    expectReported(o, "your settings record in the registry file " + hive + ": the disk is full");
    // The bundle made for the settings went with them: no file is left
    // that no record or setting names.
    EXPECT_TRUE(Bundles().empty());
  }
  // Settings saved with room: the user's record and stores from before.
  const std::string plain = root_.path() + "/plain.txt";
  std::ofstream(plain) << "ok\n";
  const Outcome first = RunWithRoom(plain, root_.path() + "/first.out");
  ASSERT_EQ(0, first.status) << first.out;
  {
    SCOPED_TRACE("the temporary folder's disk");
    const std::string hiveBefore = ReadAll(hive);
    const Outcome o = RunWithFull(tempFolder_);
    expectReported(o, "the disk is full");
    // The user's record is the one from before; the new bundle, written
    // short on the small file system, went with it.
    EXPECT_TRUE(hiveBefore == ReadAll(hive)) << "the user's hive changed";
  }
  // With room again, the same run saves.
  const Outcome again = RunWithRoom(script_, root_.path() + "/again.out");
  EXPECT_EQ(0, again.status) << again.out;
  EXPECT_NE(std::string::npos, again.out.find("document settings: OK")) << again.out;
}

// The programs that write the registry name its file and say that its
// disk is full, where they said "error 1013" or that all went well.
TEST_F(FullDiskTest, AFullRegistryDiskIsSaidInWords) {
  const std::string registry = root_.path() + "/registry";
  const std::string full = "could not be written (the disk is full): the change was not made and the file keeps "
                           "what it held";
  const std::string doc = root_.path() + "/doc.pdoc";
  std::ofstream(doc) << "page\nrect 10 10 200 200\n";
  const std::string ok = root_.path() + "/ok.txt";
  std::ofstream(ok) << "ok\n";
  const struct {
    std::string program;
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {"pclinstall", {"Second printer"}, "the registry file " + registry + "/HKLM.hive " + full},
      {"pclprint", {doc}, "the registry file " + registry + "/PRINTJOBS.hive " + full},
      {"pclprefs", {"--device", "--script", ok},
       "the settings were not saved: The settings could not be saved to your settings record in the registry "
       "(the file " + registry + "/HKCU.hive): the disk is full."},
  };
  for (const auto& c : cases) {
    const Outcome o = RunWithFull(registry, c.program, c.args);
    if (o.status == 77) GTEST_SKIP() << "no mount namespace can be made here";
    EXPECT_EQ(1, o.status) << c.program << ": " << o.err;
    EXPECT_NE(std::string::npos, o.err.find(c.message)) << c.program << ": " << o.err;
  }
}

}  // namespace
