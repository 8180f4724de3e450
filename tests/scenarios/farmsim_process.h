#pragma once
// farmsim run as a separate process, as a script writer or another program meets it: a whole
// script at once (`run_farmsim`), or a conversation over `--script -` (`Session`) that asks for
// `state` or `entities` and taps where things stand, as a player's finger would. Games that are
// not about the first run get a folder holding the saved farm past the tutorial
// (`saved_farm_folder`, save_folder.h) as `--save-dir`.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "game/save_folder.h"

namespace testing_game {

struct FarmsimRun {
  int code;
  std::string out;  // standard output, then standard error

  // The output read as one JSON answer a line.
  std::vector<nlohmann::json> answers() const {
    std::vector<nlohmann::json> all;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
      auto j = nlohmann::json::parse(line, nullptr, false);
      EXPECT_FALSE(j.is_discarded()) << line;
      all.push_back(j);
    }
    return all;
  }
};

// Runs a shell command and waits for it to end: its exit code and what it wrote to standard
// output.
inline FarmsimRun run_command(const std::string& cmd) {
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) {
    ADD_FAILURE() << "popen: " << cmd;
    return {-1, ""};
  }
  std::string out;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  const int status = pclose(p);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// How the script reaches farmsim: named by `--script FILE`, or fed to `--script -`.
enum class ScriptFrom { file, standard_input };

// Runs farmsim with a whole script and waits for it to end.
inline FarmsimRun run_farmsim(const std::string& args, const std::string& script,
                              ScriptFrom from = ScriptFrom::standard_input) {
  const fs::path dir = temp_folder("farmsim_script");
  const std::string path = (dir / "script.txt").string();
  write_file(path, script);
  const std::string how = from == ScriptFrom::file ? " --script " + path : " --script - < " + path;
  return run_command(std::string(PA_FARMSIM) + " " + args + how + " 2>&1");
}

class Session {
 public:
  explicit Session(const std::string& args) {
    static int sessions = 0;
    err_path_ = fs::path(::testing::TempDir()) / ("farmsim_session_" + std::to_string(getpid()) +
                                                  "_" + std::to_string(++sessions) + ".err");
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) ADD_FAILURE() << "pipe";
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      close(in[1]);
      close(out[0]);
      const std::string cmd =
          std::string(PA_FARMSIM) + " " + args + " --script - 2>" + err_path_.string();
      execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    to_ = fdopen(in[1], "w");
    from_ = fdopen(out[0], "r");
  }
  ~Session() { finish(); }

  void send(const std::string& line) {
    if (!to_) return;
    std::fputs((line + "\n").c_str(), to_);
    std::fflush(to_);
  }
  nlohmann::json ask(const std::string& line) {
    send(line);
    std::string got;
    char buf[65536];
    while (from_ && std::fgets(buf, sizeof buf, from_)) {
      got += buf;
      if (!got.empty() && got.back() == '\n') break;
    }
    auto j = nlohmann::json::parse(got, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << "answer to '" << line << "': " << got;
    return j;
  }
  nlohmann::json state() { return ask("state"); }
  nlohmann::json entities(const std::string& kind) { return ask("entities " + kind); }
  void frames(int n) { send("frames " + std::to_string(n)); }
  void tap(double x, double y) {
    std::ostringstream s;
    s.precision(17);
    s << "tap " << x << " " << y;
    send(s.str());
  }
  // A tap on an entity as `entities` lists it, where it stands.
  void tap(const nlohmann::json& e) { tap(e["x"].get<double>(), e["y"].get<double>()); }
  // Quits as closing the window does; returns the exit code.
  int quit() {
    send("quit");
    return finish();
  }
  // Closes the input and waits for the process; returns its exit code.
  int finish() {
    if (to_) {
      std::fclose(to_);
      to_ = nullptr;
    }
    if (from_) {
      std::fclose(from_);
      from_ = nullptr;
    }
    if (pid_ > 0) {
      int status = 0;
      waitpid(pid_, &status, 0);
      pid_ = -1;
      code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return code_;
  }
  std::string errors() const { return read_file(err_path_); }

 private:
  pid_t pid_ = -1;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
  int code_ = -1;
  fs::path err_path_;
};

}  // namespace testing_game
