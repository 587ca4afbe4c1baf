/*
 * Checks how messages are looked up, formatted and handed to a callback, for the built-in static
 * catalogue as well as for a table object that a host creates. Printing goes from an id to its
 * text, through the printf arguments, to the callback, and the last message stays available for
 * queries. Texts can be replaced from a file, and several tests pin down which lines of such a
 * file are accepted. The rest covers the abort check, the default callback with its log file, and
 * the making of log file names.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "core/exceptions.h"
#include "core/limits.h"
#include "core/message_catalogue.h"
#include "core/message_log.h"
#include "core/message_manager.h"
#include "core/shared.h"
#include "tests/support/iges_fixture.h"
#include "tests/support/process_state.h"

namespace kriges::test {
namespace {

using namespace kriges::mesg;
using testing::ElementsAre;
using testing::HasSubstr;
using Catalogue = igmorv_MesgMgr;

// The folder is missing, so opening fails for writing too: creating a file does not create its
// folder.
constexpr const char* unopenable = "/no such folder/messages.txt";

// The catalogue is static and its first initialisation decides the callback, so a test must not
// inherit one that another test has started.
class Messages : public FreshProcess {
 protected:
  // A message file whose entries are these lines, after a comment that the reader skips.
  static TempFile message_file(const std::string& entries) { return TempFile("// a comment\n" + entries); }
};

// Without a catalogue there is no callback to reach: printing answers 0 and a placeholder stands
// in for the last message.
TEST_F(Messages, NothingIsPrintedBeforeTheCatalogueIsInitialised) {
  EXPECT_EQ(Catalogue::PrintMesg(NotAnIgesFile, "a.igs"), 0);
  EXPECT_EQ(Catalogue::GetLastMesgId(), 0);
  EXPECT_EQ(Catalogue::GetLastMesg().text, "Uninitialized message");
}

TEST_F(Messages, TheFirstInitialisationFixesTheCallbackAndPrintingFormatsTheText) {
  CapturedMessages printed;
  // The callback offered here would answer 7, so the 0 from the print below shows that the
  // captured one is still in place.
  EXPECT_EQ(Catalogue::InitMorvMesg([](const igmorvMesg&) { return 7; }), 0);
  EXPECT_EQ(Catalogue::PrintMesg(NotAnIgesFile, "a.igs"), 0);  // what the first callback answers
  EXPECT_THAT(printed.texts, ElementsAre("Not a valid IGES file: a.igs"));
  EXPECT_EQ(Catalogue::GetLastMesgId(), NotAnIgesFile);
  EXPECT_EQ(Catalogue::GetLastMesg().type, igmorvMesg::Error);
  // Of the two messages 851 the first is found.
  EXPECT_EQ(Catalogue::GetMesg(MessageFileFailed).text, "Message file failed to open: %s");
}

TEST_F(Messages, AnUnknownIdReachesTheCallbackTwiceAsNotFound) {
  CapturedMessages printed;
  // The id that was asked for becomes the argument of the "not found" text, and the arguments 1
  // and 2 are dropped.
  Catalogue::PrintMesg(999, 1, 2);
  EXPECT_THAT(printed.ids, ElementsAre(NotFound, NotFound));
  EXPECT_THAT(printed.texts, ElementsAre("Message not found, id: 999", "Message not found, id: 999"));
  EXPECT_EQ(Catalogue::GetLastMesg().type, igmorvMesg::Warning);
}

TEST_F(Messages, APrintedTextIsBoundedAndOneMadeWithoutArgumentsReadsNone) {
  CapturedMessages printed;
  // The argument alone exceeds the bound, so the text is cut to exactly the limit instead of
  // running past it.
  Catalogue::PrintMesg(NotAnIgesFile, std::string(5000, 'x').c_str());
  EXPECT_EQ(printed.texts.back().size(), limits::message_length);
  // The text is not passed through printf here, so its %s stays as it is.
  Catalogue::PrintMesgWithoutArguments(NotAnIgesFile);
  EXPECT_EQ(printed.texts.back(), "Not a valid IGES file: %s");

  const CapturedLog log;
  // The second parameter decides whether the text is formatted. With null there is nothing for %ld
  // to read, so it is left in place.
  const iges_morvException without(ReadFailed, nullptr);
  EXPECT_STREQ(without.text(), "File reading failed at %ld bytes.");
  // The address serves merely as a pointer that is not null. The 12 has to be a long, as %ld reads
  // one.
  const iges_morvException with(ReadFailed, &printed, 12L);
  EXPECT_STREQ(with.text(), "File reading failed at 12 bytes.");
  EXPECT_THAT(log.text, HasSubstr("File reading failed at 12 bytes."));
}

TEST_F(Messages, TheWrittenFileReadsBackToTheSameTexts) {
  CapturedMessages printed;
  const TempFile file;
  ASSERT_EQ(Catalogue::WriteMorvMesgToFile(file.name()), 0);
  // An entry is the id, the type and the text, parted by blanks, the same order in which the
  // reader takes them.
  EXPECT_THAT(file.text(), HasSubstr("\n          820                0         Not a valid IGES file: %s\n"));
  // A text's line feeds stay within its line.
  EXPECT_THAT(file.text(), HasSubstr("         \\nTotal No. of Root  Entities   Written: %d\\n\n"));
  // A copy, because reading the file changes the entries of the catalogue in place.
  const auto before = Catalogue::vec_mesg;
  ASSERT_EQ(Catalogue::ReadMorvMesgFromFile(file.name()), 0);
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(Catalogue::vec_mesg[i].text, before[i].text);
  // No line of the written file was reported, not even the second one with the id 851.
  EXPECT_THAT(printed.texts, ElementsAre());

  const TempFile edited = message_file("820 0 Not IGES:\\n\\\\%s\\x\\\n");
  ASSERT_EQ(Catalogue::ReadMorvMesgFromFile(edited.name()), 0);
  EXPECT_EQ(Catalogue::GetMesg(NotAnIgesFile).text, "Not IGES:\n\\%s\\x\\");
}

// A text from a file is a printf format: it must read no argument that the built-in text does not pass.
TEST_F(Messages, AFileTextIsTakenOnlyWhenItReadsTheArgumentsOfTheBuiltInOneOrTheirFirstFew) {
  CapturedMessages printed;
  // What counts is the sequence of arguments that a text reads. %% reads none and passes. "Section
  // %c" leaves out the second argument and passes, but "Line %d" skips the first and is refused.
  // %d is refused where a long is passed, and %*s because it reads an extra int for the width.
  const struct {
    int id;
    std::string text;
    bool taken;
  } cases[] = {
      {NotAnIgesFile, "Keine IGES-Datei: %s", true},
      {NotAnIgesFile, "100%% kaputt", true},
      {NotAnIgesFile, "Broken file %d", false},
      {NotAnIgesFile, "%s and %s", false},
      {NotAnIgesFile, "Broken %n", false},
      {NotAnIgesFile, "Broken %*s", false},
      {NotAnIgesFile, "Broken %", false},
      {UnknownSection, "Section %c on line %d", true},
      {UnknownSection, "Section %c", true},
      {UnknownSection, "Line %d", false},
      {ReadFailed, "Stopped at %d bytes", false},
      {RightAlignedText, "%-80s", false},
  };
  for (const auto& [id, text, taken] : cases) {
    // Texts taken by earlier cases stay in the catalogue, so this is the current text and not
    // always the built-in one. "Broken file %d", for instance, has to leave "100%% kaputt" in
    // place.
    const std::string before = Catalogue::GetMesg(id).text;
    const TempFile file = message_file(std::to_string(id) + " 0    " + text + "\n");
    // A refused text does not make the reading fail: the answer is 0 in either case.
    EXPECT_EQ(Catalogue::ReadMorvMesgFromFile(file.name()), 0);
    EXPECT_EQ(Catalogue::GetMesg(id).text, taken ? text : before) << text;
  }
  // The last text taken for this id was "Section %c", so the 4 is passed and simply not read.
  Catalogue::PrintMesg(UnknownSection, 'X', 4);
  EXPECT_EQ(printed.texts.back(), "Section X");
}

TEST_F(Messages, AFileLineOfAnUnknownIdIsReportedAndTheTextStopsAtTheFirstUnprintableCharacter) {
  CapturedMessages printed;
  const TempFile file = message_file("777 1 Nothing\n820 5 No IGES file here: %s\tnot this\n");
  // The line with the unknown id does not stop the reading, as the text of the next one is taken.
  EXPECT_EQ(Catalogue::ReadMorvMesgFromFile(file.name()), 0);
  EXPECT_THAT(printed.texts, ElementsAre("Message not found, id: 777"));
  EXPECT_EQ(Catalogue::GetMesg(NotAnIgesFile).text, "No IGES file here: %s");
  // The 5 in the file is ignored: only the text of a message can be replaced.
  EXPECT_EQ(Catalogue::GetMesg(NotAnIgesFile).type, igmorvMesg::Error);
}

// A line is cut at its bound, and what it holds beyond is no line of its own.
TEST_F(Messages, AFileLineIsCutAtItsBound) {
  CapturedMessages printed;
  std::string line = std::to_string(NotAnIgesFile) + " 0 Keine IGES-Datei: %s ";
  // Fills the line up to the bound, so that the next characters, on the same line of the file,
  // look like an entry of their own. A reader that took the rest as a new line would store "Cut
  // off: %s" for the same id.
  line.resize(limits::message_length, 'x');
  const TempFile file = message_file(line + std::to_string(NotAnIgesFile) + " 0 Cut off: %s\n");
  EXPECT_EQ(Catalogue::ReadMorvMesgFromFile(file.name()), 0);
  EXPECT_EQ(Catalogue::GetMesg(NotAnIgesFile).text, line.substr(line.find('K')));
  EXPECT_THAT(printed.texts, ElementsAre());
}

// Whatever the last message was, even none at all, a file that cannot be used is a failure.
TEST_F(Messages, AMessageFileThatCannotBeOpenedIsAlwaysReportedAsSuch) {
  // No catalogue has been initialised at this point, so the failure has to come from the opening
  // itself and not from the id of the last message.
  EXPECT_EQ(Catalogue::ReadMorvMesgFromFile(unopenable), LogFileFailed);
  EXPECT_EQ(Catalogue::WriteMorvMesgToFile(unopenable), LogFileFailed);
  {
    CapturedMessages printed;
    EXPECT_EQ(Catalogue::ReadMorvMesgFromFile(unopenable), LogFileFailed);
    EXPECT_THAT(printed.texts, ElementsAre(std::string("Log file failed to open: ") + unopenable));
  }

  // A host's table has no text for the failure, so all it prints is the default message.
  kriges_Mesg_Mngr table(nullptr);
  // A host's table answers with a different id than the catalogue does for the same failure.
  EXPECT_EQ(table.ReadMesgFromFile(unopenable), MessageFileFailed);
  EXPECT_EQ(table.WriteMesgToFile(unopenable), MessageFileFailed);
  EXPECT_EQ(table.GetLastMesgId(), 0);
}

TEST_F(Messages, AHostsTableAppendsItsListingAndKnowsOnlyItsOwnMessages) {
  kriges_Mesg_Mngr table(nullptr);
  // Creating the table already reports a message, 690, which is why a new table has a last id.
  EXPECT_EQ(table.GetLastMesgId(), 690);
  EXPECT_EQ(table.GetMesg(630).text, "User called abort in kriges. Exiting...");
  // An id that the table lacks gives a message with id 0, although the catalogue knows it.
  EXPECT_EQ(table.GetMesg(NotAnIgesFile).id, 0);
  const TempFile file;
  EXPECT_EQ(table.WriteMesgToFile(file.name()), 0);
  EXPECT_EQ(table.WriteMesgToFile(file.name()), 0);
  const std::string text = file.text();
  // The second listing follows the first instead of replacing it, so both halves of the file are
  // equal.
  EXPECT_EQ(text.substr(text.size() / 2), text.substr(0, text.size() / 2));
  EXPECT_THAT(text, HasSubstr("//kriges Message file is written by kriges Library\n"));
}

TEST_F(Messages, AManagerObjectStartsTheCatalogueAndItsEndEmptiesIt) {
  // Static, so that the lambda can reach it without a capture. It is cleared first because it
  // would keep its content if the test were repeated in one process.
  static std::vector<int> ids;
  ids.clear();
  {
    const Catalogue manager([](const igmorvMesg& message) {
      ids.push_back(message.id);
      return 0;
    });
    Catalogue::PrintMesg(NotAnIgesFile, "a.igs");
    EXPECT_EQ(Catalogue::GetLastMesg().text, "Not a valid IGES file: a.igs");
  }
  EXPECT_THAT(ids, ElementsAre(NotAnIgesFile));
  // The manager has gone out of scope, which took the texts of the catalogue with it.
  EXPECT_EQ(Catalogue::GetMesg(NotAnIgesFile).text, "Uninitialized message");
}

TEST_F(Messages, AHostsTableReportsTheLinesOfItsFileThatNameNoMessageOfIts) {
  static std::vector<int> ids;
  ids.clear();
  // The callback is needed from the start, since the constructor reports 690 through it before any
  // file is read.
  kriges_Mesg_Mngr table([](const igmorvMesg& message) {
    ids.push_back(message.id);
    return 0;
  });
  const TempFile file = message_file("630 0 aborted by the host\n999 1 no such message\n");
  EXPECT_EQ(table.ReadMesgFromFile(file.name()), 0);
  EXPECT_EQ(table.GetMesg(630).text, "aborted by the host");
  EXPECT_THAT(ids, ElementsAre(690, 0));  // the table has no text for "not found" either
}

TEST_F(Messages, TheAbortCheckThrowsOnlyWhenTheHostAsks) {
  // With no callback set, the check answers false.
  EXPECT_FALSE(kriges_Shared::IsAborted());
  kriges_Shared::_abortCallback = [] { return false; };
  EXPECT_FALSE(kriges_Shared::IsAborted());
  kriges_Mesg_Mngr table(nullptr);
  kriges_Shared::_pMesgMngr = &table;
  kriges_Shared::_abortCallback = [] { return true; };
  // Caught by hand, since the id and the text are checked as well as the type. The text is that of
  // the exception itself and differs from message 630 of the table.
  try {
    kriges_Shared::IsAborted();
    ADD_FAILURE() << "no exception";
  } catch (const kriges_Exception& exception) {
    EXPECT_EQ(exception.id(), -1);
    EXPECT_STREQ(exception.text(), "User called abort in IGES. Exiting...");
  }
}

TEST_F(Messages, TheDefaultCallbackWritesEachTypeWithItsPrefix) {
  // With no log file open the callback answers 1. Once one is open, the calls below answer 0.
  EXPECT_EQ(igmorv_mesg_callback({igmorvMesg::Warning, 1, "lost", 1}), 1);
  const TempFile file;
  init_igmorv_mesg_file(file.name());
  EXPECT_STREQ(getLogFileName(), file.name());
  // Five types give four lines: three with a prefix, one without, and one type that writes
  // nothing.
  for (const int type : {-1, 0, 1, 2, 5}) EXPECT_EQ(igmorv_mesg_callback({type, 1, "text", 1}), 0);
  // Closed before the file is read, so that nothing is left in a buffer. This also clears the log
  // file name.
  close_igmorv_mesg_file(/*keep_stream=*/false);
  EXPECT_EQ(file.text(), "(FATAL ERROR): text\n(ERROR): text\n(Warning): text\ntext\n");
  EXPECT_EQ(getLogFileName(), nullptr);

  const CapturedLog log;
  init_igmorv_mesg_file(static_cast<const char*>(nullptr));
  init_igmorv_mesg_file(unopenable);
  EXPECT_EQ(log.text,
            std::string("No IGES Message file name specified\n") + unopenable + ": Can't open IgesMORV Message file\n");
}

// Runs in a folder of its own, which it removes at the end.
class LogFileName : public Messages {
 protected:
  // By now previous_ holds the old folder, since members are initialised before the body changes
  // the current one.
  LogFileName() {
    std::filesystem::create_directories(folder_);
    std::filesystem::current_path(folder_);
  }
  // Goes back first, so that the process does not stand in the folder being removed.
  ~LogFileName() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }

  static std::string made(const char* path, int expected_answer = 1) {
    char* name = nullptr;
    EXPECT_EQ(make_iges_logfile_name(path, name), expected_answer) << path;
    // Takes over the array that the call handed out. The returned string is built before this is
    // destroyed, so name is still valid in the return statement.
    const std::unique_ptr<char[]> owned(name);
    return name ? name : "(null)";
  }

 private:
  std::filesystem::path previous_ = std::filesystem::current_path();
  // Tests run side by side in processes of their own, which may place the fixture at the same address.
  std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() / ("log-name-" + std::to_string(std::random_device()()) + "-" +
                                                std::to_string(reinterpret_cast<std::uintptr_t>(this)));
};

TEST_F(LogFileName, EndsTheBaseNameInLogWhateverItsLength) {
  // Both kinds of slash end a folder. The last three characters are then replaced by "log",
  // whatever they are: bracket.iges loses "ges" and becomes bracket.ilog, and a name shorter than
  // three becomes just "log".
  EXPECT_EQ(made("/models\\parts/a\\bracket.igs"), "bracket.log");
  EXPECT_EQ(made("models/bracket.iges"), "bracket.ilog");
  EXPECT_EQ(made("abcde"), "ablog");
  EXPECT_EQ(made("ab"), "log");
  EXPECT_EQ(made(""), "log");
  const std::string long_name(200, 'n');
  EXPECT_EQ(made((long_name + ".igs").c_str()), long_name + ".log");
  EXPECT_TRUE(std::filesystem::is_empty("."));  // the probes leave nothing behind
}

TEST_F(LogFileName, LeavesAFileOfThatNameAsItIs) {
  // The stream is a temporary and closes with the statement, so the content is on disk before the
  // probe.
  std::ofstream("model.log") << "kept";
  EXPECT_EQ(made("in/model.igs"), "model.log");
  EXPECT_EQ((std::stringstream() << std::ifstream("model.log").rdbuf()).str(), "kept");
  // Nothing follows the last slash, so the base name is empty.
  EXPECT_EQ(made("in/other/"), "log");
  std::filesystem::create_directory("busy.log");  // a name that cannot be a file
  // The answer is 0, yet the name is still handed out and has to be freed.
  EXPECT_EQ(made("busy.igs", 0), "busy.log");
  EXPECT_TRUE(std::filesystem::is_directory("busy.log"));
}

}  // namespace
}  // namespace kriges::test
