// iges-host run as a user runs it, in a process of its own: stopped by a signal, and given what is not a file.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "tests/support/iges_fixture.h"

namespace kriges::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto patience = 20s;

// A folder of its own for each test, gone with it.
class Folder {
 public:
  Folder() : path_(fs::temp_directory_path() / ("iges-host-test-" + std::to_string(getpid()))) {
    fs::remove_all(path_);
    fs::create_directory(path_);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  ~Folder() { fs::remove_all(path_); }

  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  std::vector<std::string> names() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(path_)) names.push_back(entry.path().filename());
    return names;
  }
  bool holds_staging() const {
    for (const std::string& name : names())
      if (name.starts_with(".iges-host-")) return true;
    return false;
  }

 private:
  fs::path path_;
};

// iges-host with the given arguments. Its standard error is a pipe that is read only by `end`: with the pipe as small
// as it goes, a child that writes much waits in its writing until then. Its standard output goes nowhere, or into a
// pipe that nobody reads.
class Child {
 public:
  enum class Output { Discarded, Unread };

  explicit Child(std::vector<std::string> arguments, Output output = Output::Discarded) {
    int ends[2], unread[2];
    if (pipe(ends) != 0 || pipe(unread) != 0) throw std::runtime_error("no pipe");
    close(unread[0]);
#ifdef F_SETPIPE_SZ
    fcntl(ends[1], F_SETPIPE_SZ, 4096);
#endif
    arguments.insert(arguments.begin(), IGES_HOST);
    pid_ = fork();
    if (pid_ == 0) {
      dup2(ends[1], STDERR_FILENO);
      dup2(output == Output::Unread ? unread[1] : open("/dev/null", O_WRONLY), STDOUT_FILENO);
      std::vector<char*> argv;
      for (std::string& argument : arguments) argv.push_back(argument.data());
      argv.push_back(nullptr);
      execv(IGES_HOST, argv.data());
      _exit(127);
    }
    close(ends[1]);
    close(unread[1]);
    error_ = ends[0];
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(error_);
  }

  bool is_running() {
    if (pid_ > 0 && waitpid(pid_, &status_, WNOHANG) == pid_) pid_ = 0;
    return pid_ > 0;
  }
  void signal(int number) const { kill(pid_, number); }

  // Reads standard error to its end and waits for the child; answers the raw status of waitpid. A child that is still
  // running after `patience` is killed.
  int end() {
    fcntl(error_, F_SETFL, O_NONBLOCK);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (char buffer[4096];;) {
      const ssize_t got = read(error_, buffer, sizeof buffer);
      if (got > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0) {
        break;
      } else if (std::chrono::steady_clock::now() > deadline) {
        if (pid_ > 0) kill(pid_, SIGKILL);
        break;
      } else {
        std::this_thread::sleep_for(1ms);
      }
    }
    if (pid_ > 0) waitpid(std::exchange(pid_, 0), &status_, 0);
    return status_;
  }

  std::string text;  // standard error, once the child has ended

 private:
  pid_t pid_ = 0;
  int status_ = 0;
  int error_ = -1;
};

testing::AssertionResult exited_with(int status, int expected) {
  if (WIFEXITED(status) && WEXITSTATUS(status) == expected) return testing::AssertionSuccess();
  if (WIFSIGNALED(status)) return testing::AssertionFailure() << "ended by signal " << WTERMSIG(status);
  return testing::AssertionFailure() << "exit status " << WEXITSTATUS(status);
}

testing::AssertionResult failed(int status) { return exited_with(status, 1); }

// Lines, and composites of a line and a pointer to nothing: each composite logs a line as it is read, and each root
// read is a poll.
std::string file_that_logs_as_it_is_read() {
  constexpr int composites = 2000;
  IgesFile file;
  std::vector<int> lines;
  for (int i = 0; i < composites; ++i) lines.push_back(file.add("110,0,0,0,1,1," + std::to_string(i + 1)));
  for (const int line : lines) file.add("102,2," + std::to_string(line) + ",0");
  return file.text();
}

// Starts the command on a file that takes a while, and waits until it has staged its output.
void start_staged(const Folder& folder, const char* command, Child::Output output, std::optional<Child>& child) {
  const std::string input = folder / "in.igs";
  std::ofstream(input) << file_that_logs_as_it_is_read();
  child.emplace(std::vector<std::string>{"--verbose", command, input, folder / "out.igs"}, output);
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (!folder.holds_staging() && child->is_running() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(1ms);
  ASSERT_TRUE(folder.holds_staging()) << "no output was staged";
}

// A signal whose default would end the host stops the work as Ctrl-C does: the command fails, and neither OUT nor the
// folder it was staged in is left behind.
TEST(Host, StoppedBySignalLeavesNothingBehind) {
  for (const char* command : {"translate", "copy"})
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, SIGRTMIN}) {
      SCOPED_TRACE(std::string(command) + ", signal " + std::to_string(signal));
      const Folder folder;
      std::optional<Child> child;
      ASSERT_NO_FATAL_FAILURE(start_staged(folder, command, Child::Output::Discarded, child));
      child->signal(signal);
      EXPECT_TRUE(failed(child->end()));
      EXPECT_THAT(child->text, testing::HasSubstr("aborted"));
      EXPECT_THAT(folder.names(), testing::ElementsAre("in.igs"));
    }
}

// Output piped into a program that has ended is not wanted any more: the work goes on, and the command that wrote
// OUT in full is done. A closed pipe's signal sent on its own stops nothing either.
TEST(Host, AClosedStandardOutputLeavesAFinishedCommandDone) {
  for (const char* command : {"translate", "copy"})
    for (const bool signalled : {false, true}) {
      SCOPED_TRACE(std::string(command) + (signalled ? ", signalled" : ""));
      const Folder folder;
      std::optional<Child> child;
      ASSERT_NO_FATAL_FAILURE(start_staged(folder, command, Child::Output::Unread, child));
      if (signalled) child->signal(SIGPIPE);
      EXPECT_TRUE(exited_with(child->end(), 0)) << child->text;
      EXPECT_THAT(folder.names(), testing::UnorderedElementsAre("in.igs", "out.igs"));
    }
}

// A FIFO would hold the host until a writer came, and a directory holds nothing to read.
TEST(Host, RefusesToReadWhatIsNotARegularFile) {
  const Folder folder;
  const std::string fifo = folder / "fifo.igs";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string output = folder / "out.igs";
  const std::vector<std::vector<std::string>> commands = {
      {"scan", fifo}, {"inspect", fifo}, {"copy", fifo, output}, {"translate", fifo, output}, {"scan", folder / ""}};
  for (const std::vector<std::string>& arguments : commands) {
    SCOPED_TRACE(arguments[0] + " " + arguments[1]);
    Child child(arguments);
    EXPECT_TRUE(failed(child.end()));
    EXPECT_THAT(child.text, testing::HasSubstr("not a regular file"));
  }
  EXPECT_THAT(folder.names(), testing::ElementsAre("fifo.igs"));
}

}  // namespace
}  // namespace kriges::test
