// iges-host run as a user runs it, in a process of its own: stopped by a signal, and given what is not a file.

#include <fcntl.h>
#include <poll.h>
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
// as it goes, a child that writes much waits in its writing until then. Its standard output goes nowhere, into a pipe
// that nobody reads, into one that `take_output` reads, or into a file. Its temporary folder is `temporary`.
class Child {
 public:
  enum class Output { Discarded, Unread, Piped, Full };

  explicit Child(std::vector<std::string> arguments, Output output = Output::Discarded, std::string temporary = {}) {
    int ends[2], out[2];
    if (pipe(ends) != 0 || pipe(out) != 0) throw std::runtime_error("no pipe");
    if (output == Output::Unread) close(std::exchange(out[0], -1));
#ifdef F_SETPIPE_SZ
    fcntl(ends[1], F_SETPIPE_SZ, 4096);
#endif
    arguments.insert(arguments.begin(), IGES_HOST);
    pid_ = fork();
    if (pid_ == 0) {
      dup2(ends[1], STDERR_FILENO);
      close(ends[0]);
      if (out[0] >= 0) close(out[0]);  // or the child would read its own output
      const bool is_piped = output == Output::Unread || output == Output::Piped;
      dup2(is_piped ? out[1] : open(output == Output::Full ? "/dev/full" : "/dev/null", O_WRONLY), STDOUT_FILENO);
      if (!temporary.empty()) setenv("TMPDIR", temporary.c_str(), 1);
      std::vector<char*> argv;
      for (std::string& argument : arguments) argv.push_back(argument.data());
      argv.push_back(nullptr);
      execv(IGES_HOST, argv.data());
      _exit(127);
    }
    close(ends[1]);
    close(out[1]);
    error_ = ends[0];
    output_ = out[0];
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(error_);
    if (output_ >= 0) close(output_);
  }

  // Reads standard output to its end, or up to `most` bytes, or for as long as patience lasts, and then leaves it.
  std::string take_output(std::size_t most = std::string::npos) {
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (char buffer[4096]; text.size() < most;) {
      pollfd readable{output_, POLLIN, 0};
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) != 1) break;
      const ssize_t got = read(output_, buffer, std::min(sizeof buffer, most - text.size()));
      if (got <= 0) break;
      text.append(buffer, static_cast<std::size_t>(got));
    }
    close(std::exchange(output_, -1));
    return text;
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
  int output_ = -1;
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
void start_staged(const Folder& folder, std::vector<std::string> arguments, Child::Output output,
                  std::optional<Child>& child) {
  const std::string input = folder / "in.igs";
  std::ofstream(input) << file_that_logs_as_it_is_read();
  fs::create_directory(folder / "tmp");
  arguments.insert(arguments.end(), {input, folder / "out.igs"});
  child.emplace(arguments, output, folder / "tmp");
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (!folder.holds_staging() && child->is_running() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(1ms);
  ASSERT_TRUE(folder.holds_staging()) << "no output was staged";
}

bool is_empty(const std::string& folder) { return fs::is_empty(folder); }

std::string read_file(const std::string& name) {
  std::ifstream file(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// A signal whose default would end the host stops the work as Ctrl-C does: the command fails, and neither OUT nor the
// folder it was staged in is left behind, nor the writer's temporary file. Two signals close together, as when a user
// presses Ctrl-C twice, do the same, also where the user chose the temporary folder.
TEST(Host, StoppedBySignalLeavesNothingBehind) {
  const std::vector<std::vector<int>> stops = {{SIGINT},  {SIGTERM},  {SIGHUP},         {SIGQUIT},        {SIGUSR1},
                                               {SIGALRM}, {SIGRTMIN}, {SIGINT, SIGINT}, {SIGTERM, SIGINT}};
  for (const char* command : {"translate", "copy"})
    for (const std::vector<int>& signals : stops)
      for (const bool chosen : {false, true}) {
        SCOPED_TRACE(std::string(command) + ", signals " + testing::PrintToString(signals) +
                     (chosen ? ", temporary folder chosen" : ""));
        const Folder folder;
        std::vector<std::string> arguments = {"--verbose", command};
        if (chosen) arguments.insert(arguments.begin(), {"--write", "TempDirectory=" + folder / "tmp"});
        std::optional<Child> child;
        ASSERT_NO_FATAL_FAILURE(start_staged(folder, arguments, Child::Output::Discarded, child));
        for (const int signal : signals) child->signal(signal);
        EXPECT_TRUE(failed(child->end()));
        EXPECT_THAT(child->text, testing::HasSubstr("aborted"));
        EXPECT_THAT(folder.names(), testing::UnorderedElementsAre("in.igs", "tmp"));
        EXPECT_TRUE(is_empty(folder / "tmp"));
      }
}

// What the child writes into the FIFO, read until it closes it, or until it ends or runs out of patience without
// having opened it.
std::string read_fifo(const std::string& name, Child& child) {
  const int fifo = open(name.c_str(), O_RDONLY | O_NONBLOCK);  // a reader at once, which the child's opening waits for
  std::string text;
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (char buffer[4096]; fifo >= 0 && std::chrono::steady_clock::now() < deadline;) {
    const ssize_t got = read(fifo, buffer, sizeof buffer);
    if (got > 0) {
      text.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 && (!text.empty() || !child.is_running())) {
      break;  // the writer has closed it, or there never was one
    } else {
      std::this_thread::sleep_for(1ms);
    }
  }
  if (fifo >= 0) close(fifo);
  return text;
}

// The IGES records of a file, less the Start and Global sections, which name the file and the time it was written.
std::string entities_of(const std::string& file) {
  constexpr std::size_t section_column = 72;
  std::string records;
  for (std::size_t line = 0, end = 0; line < file.size(); line = end + 1) {
    end = std::min(file.find('\n', line), file.size());
    if (end - line > section_column && std::string_view("DPT").find(file[line + section_column]) != std::string::npos)
      records += file.substr(line, end - line + 1);
  }
  return records;
}

// A FIFO, a pipe or a device as OUT gets the whole file once it is written, as a regular file does, and nothing else:
// the results go to standard error where OUT is standard output.
TEST(Host, StreamsTheWholeFileIntoWhatIsNotARegularFile) {
  for (const char* command : {"translate", "copy"}) {
    SCOPED_TRACE(command);
    const Folder folder;
    fs::create_directory(folder / "tmp");
    const std::string input = folder / "in.igs", fifo = folder / "fifo.igs", regular = folder / "regular.igs";
    std::ofstream(input) << file_that_logs_as_it_is_read();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    Child into_file({command, input, regular});
    ASSERT_TRUE(exited_with(into_file.end(), 0)) << into_file.text;
    const std::string expected = entities_of(read_file(regular));
    ASSERT_GT(expected.size(), 100'000u);  // more than a pipe holds

    Child into_output({command, input, "/dev/stdout"}, Child::Output::Piped, folder / "tmp");
    const std::string streamed = into_output.take_output();
    EXPECT_TRUE(exited_with(into_output.end(), 0)) << into_output.text;
    EXPECT_EQ(entities_of(streamed), expected);
    EXPECT_EQ(streamed.substr(72, 8), "S      1");
    EXPECT_THAT(into_output.text, testing::HasSubstr("/dev/stdout"));

    Child into_fifo({command, input, fifo}, Child::Output::Discarded, folder / "tmp");
    EXPECT_EQ(entities_of(read_fifo(fifo, into_fifo)), expected);
    EXPECT_TRUE(exited_with(into_fifo.end(), 0)) << into_fifo.text;

    EXPECT_THAT(folder.names(), testing::UnorderedElementsAre("in.igs", "fifo.igs", "regular.igs", "tmp"));
    EXPECT_TRUE(is_empty(folder / "tmp"));
  }
}

// A reader that leaves before the end fails the command, and one that never comes, or never reads, leaves it waiting
// only until a stop.
TEST(Host, AReaderThatLeavesOrNeverReadsEndsTheCommand) {
  for (const char* command : {"translate", "copy"}) {
    SCOPED_TRACE(command);
    const Folder folder;
    fs::create_directory(folder / "tmp");
    const std::string input = folder / "in.igs", fifo = folder / "fifo.igs";
    std::ofstream(input) << file_that_logs_as_it_is_read();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

    Child leaving({command, input, "/dev/stdout"}, Child::Output::Piped, folder / "tmp");
    EXPECT_EQ(leaving.take_output(1000).size(), 1000u);
    EXPECT_TRUE(failed(leaving.end()));
    EXPECT_THAT(leaving.text, testing::HasSubstr("/dev/stdout: cannot be written: its reader left before the end"));

    for (const bool never_comes : {true, false}) {
      Child waiting({command, input, never_comes ? fifo : "/dev/stdout"}, Child::Output::Piped, folder / "tmp");
      std::this_thread::sleep_for(500ms);  // long enough to have written the file, and to wait for its reader
      EXPECT_TRUE(waiting.is_running());
      waiting.signal(SIGTERM);
      EXPECT_TRUE(failed(waiting.end()));
      EXPECT_THAT(waiting.text, testing::HasSubstr("aborted"));
    }
    EXPECT_THAT(folder.names(), testing::UnorderedElementsAre("in.igs", "fifo.igs", "tmp"));
    EXPECT_TRUE(is_empty(folder / "tmp"));
  }
}

// Results that cannot be written fail the command before OUT is replaced, and help that cannot be shown is no success.
TEST(Host, AFullStandardOutputLeavesOUTAsItWas) {
  for (const char* command : {"translate", "copy"}) {
    SCOPED_TRACE(command);
    const Folder folder;
    const std::string input = folder / "in.igs", output = folder / "out.igs";
    std::ofstream(input) << file_that_logs_as_it_is_read();
    std::ofstream(output) << "the old file";
    Child child({command, input, output}, Child::Output::Full);
    EXPECT_TRUE(failed(child.end()));
    EXPECT_THAT(child.text, testing::HasSubstr("standard output: cannot be written"));
    EXPECT_EQ(read_file(output), "the old file");
    EXPECT_THAT(folder.names(), testing::UnorderedElementsAre("in.igs", "out.igs"));
  }
  Child help({"--help"}, Child::Output::Full);
  EXPECT_TRUE(failed(help.end()));
}

// Output piped into a program that has ended is not wanted any more: the work goes on, and the command that wrote
// OUT in full is done. A closed pipe's signal sent on its own stops nothing either.
TEST(Host, AClosedStandardOutputLeavesAFinishedCommandDone) {
  for (const char* command : {"translate", "copy"})
    for (const bool signalled : {false, true}) {
      SCOPED_TRACE(std::string(command) + (signalled ? ", signalled" : ""));
      const Folder folder;
      std::optional<Child> child;
      ASSERT_NO_FATAL_FAILURE(start_staged(folder, {"--verbose", command}, Child::Output::Unread, child));
      if (signalled) child->signal(SIGPIPE);
      EXPECT_TRUE(exited_with(child->end(), 0)) << child->text;
      EXPECT_THAT(folder.names(), testing::UnorderedElementsAre("in.igs", "out.igs", "tmp"));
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

// The resolution recorded (Global 19) is the source file's own unless the user gives one. A translation writes it in
// millimetres, a copy in the unit of its source.
TEST(Host, WritesTheResolutionOfTheSourceFile) {
  const struct {
    const char* unit_flag;
    const char* unit;
    const char* resolution;
    std::vector<std::string> options;
    const char* translated;
    const char* copied;
  } cases[] = {
      {"2",
       "2HMM",
       "1.E-05",
       {},
       "MM\nmodel scale     1\nresolution      1e-05",
       "MM\nmodel scale     1\nresolution      1e-05"},
      {"1",
       "4HINCH",
       "1.E-04",
       {},
       "MM\nmodel scale     1\nresolution      0.0025",
       "IN\nmodel scale     1\nresolution      0.0001"},
      {"2",
       "2HMM",
       "1.E-05",
       {"--write", "WriteTolInMm=0.02"},
       "MM\nmodel scale     1\nresolution      0.02",
       "MM\nmodel scale     1\nresolution      0.02"},
  };
  for (const auto& [unit_flag, unit, resolution, options, translated, copied] : cases)
    for (const char* command : {"translate", "copy"}) {
      SCOPED_TRACE(std::string(command) + " " + unit + " " + resolution);
      const Folder folder;
      IgesFile file;
      file.global[14] = unit_flag;
      file.global[15] = unit;
      file.global[19] = resolution;
      file.add("110,0,0,0,0.01,0,0");
      std::ofstream(folder / "in.igs") << file.text();
      std::vector<std::string> arguments = options;
      arguments.insert(arguments.end(), {command, folder / "in.igs", folder / "out.igs"});
      Child writing(arguments);
      ASSERT_TRUE(exited_with(writing.end(), 0)) << writing.text;
      Child scan({"scan", folder / "out.igs"}, Child::Output::Piped);
      const bool is_translated = std::string_view(command) == "translate";
      EXPECT_THAT(scan.take_output(),
                  testing::HasSubstr(std::string("unit            ") + (is_translated ? translated : copied)));
      EXPECT_TRUE(exited_with(scan.end(), 0));
    }
}

}  // namespace
}  // namespace kriges::test
