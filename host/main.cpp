#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

#include "host/commands.h"
#include "host/console.h"
#include "host/option_parser.h"
#include "host/plugin.h"
#include "host/stop_signals.h"
#include "korm/base/errors.h"

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#else
#include <poll.h>
#include <unistd.h>
#endif

namespace host {
namespace {

struct Command {
  const char* name;
  const char* summary;
  void (*run)(const Request&, const Plugin&);
  bool writes;
};

constexpr Command commands[] = {
    {"scan", "Show a file's header and count its entities", scan, false},
    {"copy", "Read a file's entities and write them again, in the same unit", copy, true},
    {"inspect", "Read a file as a CAD host does, and walk all that it holds", inspect, false},
    {"translate", "Read a file as a CAD host does, and write its model as IGES", translate, true},
};

struct CommandLine {
  const Command* command = nullptr;
  Request request;
  std::vector<std::string> read, write;
  bool verbose = false;
};

std::string help_footer() {
  return "Read options, with their defaults:\n" + describe_options(read_options) +
         "\nWrite options, with their defaults:\n" + describe_options(write_options) +
         "\nExit status: 0 done, 1 failed, 2 usage, 3 done in part or nothing to translate.";
}

void declare(CLI::App& app, CommandLine& line) {
  app.set_version_flag("--version", "iges-host " KRIGES_VERSION);
  app.footer(help_footer())->require_subcommand(1)->fallthrough();
  app.add_option("--read", line.read, "Set a read option")->type_name("NAME=VALUE")->allow_extra_args(false);
  app.add_option("--write", line.write, "Set a write option")->type_name("NAME=VALUE")->allow_extra_args(false);
  app.add_flag("-v,--verbose", line.verbose, "Show the plug-in's messages and log");

  for (const Command& command : commands) {
    CLI::App* sub = app.add_subcommand(command.name, command.summary);
    sub->callback([&line, &command] { line.command = &command; });
    sub->add_option(command.writes ? "IN" : "FILE", line.request.input, "The IGES file to read")->required();
    if (command.writes) sub->add_option("OUT", line.request.output, "The IGES file to write")->required();
    if (command.run == inspect) sub->add_flag("--json", line.request.json, "Print one JSON object");
  }
}

// In UTF-8, less the program's name, and last first as CLI11 takes them.
std::vector<std::string> arguments_of([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
#ifdef _WIN32
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::string> arguments;
  while (--argc > 0) arguments.push_back(KORMString(wide[argc]).utf8());
  LocalFree(wide);
  return arguments;
#else
  return {std::make_reverse_iterator(argv + argc), std::make_reverse_iterator(argv + 1)};
#endif
}

// Whether standard output is a pipe whose reader has ended, as when the host's output is piped into a program that
// reads no more of it. What is left unread was not wanted, and the work is done all the same.
bool reader_has_gone() {
#ifdef _WIN32
  return false;
#else
  pollfd out{STDOUT_FILENO, 0, 0};
  return poll(&out, 1, 0) == 1 && (out.revents & POLLERR) != 0;
#endif
}

}  // namespace

void flush_results() {
  if (!std::cout.flush() && !reader_has_gone()) throw Stop(ExitStatus::Failed, "standard output", "cannot be written");
}

namespace {

void run(CommandLine& line) {
  line.request.read_options = parse_options(line.read, read_options);
  line.request.write_options = parse_options(line.write, write_options);
  try {
    const StopSignals stops(line.request.input);
    const Plugin plugin;
    const Console console(line.verbose);
    line.command->run(line.request, plugin);
  } catch (const Stop&) {
    throw;
  } catch (const KORMAllocException&) {
    throw Stop(ExitStatus::Failed, line.request.input, "out of memory");
  } catch (const std::exception& error) {
    throw Stop(ExitStatus::Failed, line.request.input, error.what());
  }
  flush_results();
}

ExitStatus run(std::vector<std::string> arguments) {
  CLI::App app("A plain host for the KRIges IGES translator.", "iges-host");
  CommandLine line;
  declare(app, line);
  try {
    app.parse(arguments);
    run(line);
    return ExitStatus::Done;
  } catch (const CLI::Success& request) {
    app.exit(request);
    flush_results();
    return ExitStatus::Done;
  } catch (const CLI::ParseError& error) {
    std::cerr << "iges-host: " << error.what() << "; see --help\n";
    return ExitStatus::Usage;
  } catch (const Stop& stop) {
    std::cerr << "iges-host: " << stop.what() << '\n';
    return stop.status();
  }
}

}  // namespace
}  // namespace host

int main(int argc, char** argv) {
#ifndef _WIN32
  // A file that outgrows its limit, and a pipe that nobody reads any more, are failed writes like any other.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
#endif
  try {
    return static_cast<int>(host::run(host::arguments_of(argc, argv)));
  } catch (const std::exception& error) {  // such as running out of memory before a command has started
    std::cerr << "iges-host: " << error.what() << '\n';
    return static_cast<int>(host::ExitStatus::Failed);
  }
}
