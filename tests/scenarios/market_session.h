#pragma once
// A conversation with a farmsim process (`--script -`): send commands, ask for `state` or
// `entities` and tap where things stand, as a player's finger would.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace market_scenario {

namespace fs = std::filesystem;

// A fresh folder under the test's temp folder, unique per test and process.
inline fs::path temp_folder(const std::string& tag) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  fs::path d = fs::path(::testing::TempDir()) /
               (tag + "_" + info->name() + "_" + std::to_string(getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

inline void write_file(const fs::path& p, const std::string& data) {
  std::ofstream(p, std::ios::binary) << data;
}

inline std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A save folder past the tutorial: one plant on a planted plot beside an empty one.
inline void write_farm(const fs::path& dir, const std::string& plant) {
  const std::string z(1, '\0');
  write_file(dir / "objects.sav", R"({"ROOT":[)" + plant + "]}" + z);
  write_file(dir / "objects2.sav",
             std::string(R"({"ROOT":[{"obj":"oSoil","x":672,"y":192,"image_index":0},)") +
                 R"({"obj":"oSoilempty","x":672,"y":224,"image_index":1}]})" + z);
}

inline std::string tomato_plant(int level, int inside) {
  return R"({"obj":"oTomato","x":672,"y":192,"image_index":0,"creation":0,"level":)" +
         std::to_string(level) +
         R"(,"levelmax":9,"growtime":120,"foodlimit":1,"foodinside":)" + std::to_string(inside) +
         R"(,"foodcreatetime":600,"foodcreateammount":1})";
}

class Session {
 public:
  explicit Session(const std::string& args) {
    static int sessions = 0;
    err_path_ = fs::path(::testing::TempDir()) /
                ("market_session_" + std::to_string(getpid()) + "_" + std::to_string(++sessions) + ".err");
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) ADD_FAILURE() << "pipe";
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      close(in[1]);
      close(out[0]);
      const std::string cmd = std::string(PA_FARMSIM) + " " + args + " --script - 2>" + err_path_.string();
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
    s << "tap " << x << " " << y;
    send(s.str());
  }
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

}  // namespace market_scenario
