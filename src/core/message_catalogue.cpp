/*
 * Keeps one table of messages for the whole process and prints from it. A print looks its text up
 * by id, formats it, and ends in `deliver`, which records the result as the last message and hands
 * it to the callback. Initialisation has to come first, since it fills the table and sets the
 * callback; a message file can then replace texts in that table. All state is static, so every
 * user of the class shares the same texts, callback and last message.
 */
#include "core/message_catalogue.h"

#include <utility>

#include "core/message_table.h"
#include "korm/base/file.h"

IGMORV_Callback igmorv_MesgMgr::_mesgCallback = nullptr;
// Set by the first `InitMorvMesg` and not cleared again, not even when the destructor empties the
// table.
bool igmorv_MesgMgr::isInitialized = false;
std::FILE* igmorv_MesgMgr::_pMesgFile = nullptr;

namespace {

using namespace kriges::mesg;
using enum igmorvMesg::Type;

// In the order of the message file.
constexpr kriges::BuiltInMessage catalogue[] = {
    {InitFailed, Fatal, "IGES MORV failed to initiate properly"},
    {BinaryFile, Fatal, "Binary IGES File, could not be handled."},
    {CompressedFile, Fatal, "Compressed ASCII IGES File, could not be handled."},
    {NothingToWrite, Fatal, "No Entities available to Write to IGES File."},
    {NotAnIgesFile, Error, "Not a valid IGES file: %s"},
    {OpenFailed, Error, "File open failed: %s"},
    {ReadFailed, Error, "File reading failed at %ld bytes."},
    {UnknownSection, Error, "Unknown Section Identifier %c found on line %d."},
    {NoEndOfLine, Error, "Failed to determine End of Line Characeter Length."},
    {LineNotAccessible, Error, "Line %d cannot be accessed."},
    {TemporaryFileFailed, Error, "Temporary Data File could not be opened for writing."},
    {NoDirectoryEntries, Error, "No entities in Directory Entry section."},
    {NoParameterDelimiter, Error, "No Parameter Delimitor found at PD Section Line: %d"},
    {NotASurface, Error, "Entity #%d (DE: %d) is not a Surface. Ignored."},
    {NotACurve, Error, "Entity #%d (DE: %d) is not a Curve. Ignored."},
    {NotSupported, Error, "Entity #%d (DE: %d) is not supported. Ignored."},
    {FreeUnboundedPlane, Error, "Entity #108 (DE: %d) Free unbounded plane surface is not supported. Ignored."},
    {CopiousFormNotSupported, Error, "Entity #106(DE: %d) Form %d is not supported."},
    {GroupFormNotSupported, Error, "Entity #402(DE: %d) Form %d is not supported."},
    {CompositeDirectrix, Error, "Directrix for surface #%d is composite curve, not supported."},
    {MessageFileFailed, Warning, "Message file failed to open: %s"},
    {LogFileFailed, Warning, "Log file failed to open: %s"},
    {NotFound, Warning, "Message not found, id: %d"},
    {NoTerminateSection, Warning, "Terminate section not found."},
    {WrongSequenceNumber, Warning, "Incorrect Section Sequence No. at Line no. %d."},
    {LineCountMismatch, Warning,
     "No. of lines in actual file and in terminate section do not match, terminate section ignored."},
    {NoStartSection, Warning, "Start Section Not Found."},
    {NoModelScale, Warning, "No Model Scale given in Global Section. Assumed 1.0."},
    {NoMinimumResolution, Warning, "Minimum Resolution Not Specified."},
    {NoMaximumCoordinate, Warning, "Maximum Coordinate Not Specified."},
    {NoVersion, Warning, "IGES Specifications Version Not Specified. Assumed 5.2."},
    {FileChecked, Informative, "File check sucessful: %s"},
    {Reading, Informative, "Reading IGES File: %s"},
    {Writing, Informative, "Writing IGES File: %s"},
    {LogBanner, Informative, "IGES MORV log file is written by IGESMORV Library."},
    {Maker, Informative, "The KRIges project"},
    {ReadOptionsTitle, Informative,
     "------------------------------IGES MORV Read Options---------------------------------"},
    {ScanSummaryTitle, Informative, "------------------------------File Scan Summary---------------------------------"},
    {Rule, Informative, "--------------------------------------------------------------------------------"},
    {RightAlignedText, Informative, "%80s"},
    {HeaderTitle, Informative, "------------------------IGES File Header Information---------------------------"},
    {HeaderText, Informative, "%-80s"},
    {EndOfLineLength, Informative, "End of Line character %d bytes long."},
    {RootsRead, Informative, "\nTotal No. of Root Entities Read  : %d"},
    {LogGenerated, Informative, "Log file generated for IGES file %s"},
    {RootsWritten, Informative, "\nTotal No. of Root  Entities   Written: %d\n"},
    {PartlyWritten, Informative, "Partial Conversion during IGES Write, %d entities received, %d entities written."},
    {Text, Informative, "%-80s"},
    {SheetsWritten, Informative, "No. Sheets(144/143)     Written: %d"},
    {SolidsWritten, Informative, "No. Manfold Solids(186) Written: %d"},
    {CurvesWritten, Informative, "No  Free Curves         Written: %d"},
    {PointsWritten, Informative, "No. Free Points         Written: %d"},
    {SheetsRead, Informative, "Total No. of Entity 144/143  Read: %d"},
    {SolidsRead, Informative, "Total No. of Entity 186      Read: %d"},
    {SurfacesRead, Informative, "Total No. of Free Surf       Read: %d"},
    {CurvesRead, Informative, "Total No. of Free Curve      Read: %d"},
    {AssembliesRead, Informative, "Total No. of Assemblies      Read: %d"},
    {PointsRead, Informative, "Total No. of Free Points     Read: %d"},
    {HiddenRead, Informative, "Total No. of Hidden Entities Read: %d"},
    {NonGeometricRead, Informative, "Total No. of Non Geom        Read: %d"},
    {SheetsConverted, Informative, "Total No. of Entity 144/143  Conv: %d"},
    {SolidsConverted, Informative, "Total No. of Entity 186      Conv: %d"},
    {SurfacesConverted, Informative, "Total No. of Free Surf       Conv: %d"},
    {CurvesConverted, Informative, "Total No. of Free Curve      Conv: %d"},
    {AssembliesConverted, Informative, "Total No. of Assemblies      Conv: %d"},
    {PointsConverted, Informative, "Total No. of Free Points     Conv: %d"},
    {HiddenConverted, Informative, "Total No. of Hidden          Conv: %d"},
    {NonGeometricConverted, Informative, "Total No. of Non Geom        Conv: %d"},
    {ConversionSummaryTitle, Informative,
     "\n----------------------------CONVERSION SUMMARY-------------------------------\n"},
    {EntitySummaryTitle, Informative,
     "\n------------------------------ENTITY SUMMARY---------------------------------"},
    {HeaderSummaryTitle, Informative,
     "\n------------------------------HEADER SUMMARY---------------------------------\n"},
    {SheetsSummary, Informative, "Trimmed/Bounded Read  : %i       Converted : %i"},
    {SolidsSummary, Informative, "Manifold Solids Read  : %i       Converted : %i"},
    {SurfacesSummary, Informative, "Free Surfaces   Read  : %i       Converted : %i"},
    {CurvesSummary, Informative, "Free Curves     Read  : %i       Converted : %i"},
    {PointsSummary, Informative, "Free Points     Read  : %i       Converted : %i"},
    {PercentConverted, Informative, "\nPercentage Conversion : %i"},
    {UnsupportedCount, Informative, "Total No. of Unsupported entities: %d"},
    {LinesSummaryTitle, Informative, "\n------------------------------LINES SUMMARY-------------------------------\n"},
    {StartLines, Informative, "Line Count For Start     Section : %d"},
    {GlobalLines, Informative, "Line Count For Global    Section : %d"},
    {DirectoryLines, Informative, "Line Count For Directory Section : %d"},
    {DataLines, Informative, "Line Count For Data      Section : %d"},
    {TerminateLines, Informative, "Line Count For Terminate Section : 1"},
};

}  // namespace

// An object holds no state of its own. When the catalogue is already initialised, `callback` is
// dropped and the earlier one stays in use.
igmorv_MesgMgr::igmorv_MesgMgr(IGMORV_Callback callback) { InitMorvMesg(callback); }

// `isInitialized` stays true, so a later `InitMorvMesg` does not refill the table. Prints after
// this still reach the callback, but find no text and deliver "Uninitialized message".
igmorv_MesgMgr::~igmorv_MesgMgr() { vec_mesg.clear(); }

int igmorv_MesgMgr::InitMorvMesg(IGMORV_Callback callback) {
  // The answer is 0 here as well, so a caller cannot tell from it whether its callback was taken.
  if (isInitialized) return 0;
  last_mesg = igmorvMesg();
  // This replaces the whole table, so texts have to be read from a message file after
  // initialisation, not before.
  vec_mesg = kriges::make_messages(catalogue, /*count=*/1);
  _mesgCallback = callback;
  isInitialized = true;
  return 0;
}

// The arguments have to match the conversions of the table's text in number, order and type,
// because they are read as printf reads them. `NotACurve`, for one, has two "%d" and so takes two
// ints: the entity type, then the DE number.
int igmorv_MesgMgr::PrintMesg(int id, ...) {
  if (!isInitialized) return 0;
  kriges::ArgumentList arguments;
  va_start(arguments.list, id);
  return PrintMesg(arguments.list, id);
}

// For an unknown id the arguments stay unread, and the callback runs twice: `GetMesg` prints
// "Message not found, id: N" itself and also returns that text, which is then delivered here.
// Unlike the overload above, this one does not test `isInitialized`.
int igmorv_MesgMgr::PrintMesg(std::va_list arguments, int id) {
  const igmorvMesg* known = kriges::find_message(vec_mesg, id);
  return deliver(known ? kriges::formatted(*known, arguments) : GetMesg(id));
}

// Hands the message over as it is. It does not touch `last_mesg`; a message is recorded only when
// it comes through `deliver`.
int igmorv_MesgMgr::PrintMesg(const igmorvMesg& message) { return _mesgCallback ? _mesgCallback(message) : 1; }

int igmorv_MesgMgr::PrintMesgWithoutArguments(int id) {
  // `GetMesg` returns a copy, so turning "%%" into "%" leaves the table's format intact for later
  // prints.
  return isInitialized ? deliver(kriges::without_arguments(GetMesg(id))) : 0;
}

// For a known id the answer is the table's raw text, with its conversions still in it; for an
// unknown one it is a finished text.
igmorvMesg igmorv_MesgMgr::GetMesg(int id) {
  if (const igmorvMesg* known = kriges::find_message(vec_mesg, id)) return *known;
  // Ends the recursion. When the table lacks even `NotFound`, as it does while empty, the print
  // below would come back here with that id and never finish. The caller gets a default message
  // instead.
  if (id == NotFound) return {};
  PrintMesg(NotFound, id);
  // Formatted anew for the caller instead of being taken from `last_mesg`, because the print above
  // does nothing before initialisation.
  return kriges::formatted_with_id(GetMesg(NotFound), id);
}

int igmorv_MesgMgr::ReadMorvMesgFromFile(const Gk_String& path) {
  _mesgFileName = path;
  // The new file is opened before the old one is closed. `previous` takes over the old stream and
  // closes it on return, also when opening fails; `_pMesgFile` is then null and the table keeps
  // its texts.
  const korm::OwnedStream previous(std::exchange(_pMesgFile, KORMFilePath(path).OpenFile("r")));
  if (!_pMesgFile) {
    PrintMesg(LogFileFailed, path.c_str());
    return LogFileFailed;
  }
  // The built-in `catalogue` goes along so that a new text is checked against the original format,
  // not against one that an earlier file put in its place. An id that the table lacks is reported
  // as a warning, and reading goes on with the next line.
  kriges::read_message_file(_pMesgFile, catalogue, vec_mesg, [](int id) { PrintMesg(NotFound, id); });
  return 0;
}

int igmorv_MesgMgr::WriteMorvMesgToFile(const Gk_String& path) {
  constexpr const char* banner = "//IGES MORV Message file is written by IGESMORV Library";
  // Mode "w" replaces what the file held. The texts written are the current ones, including those
  // taken from a message file.
  if (kriges::write_message_file(path, "w", banner, vec_mesg)) return 0;
  PrintMesg(LogFileFailed, path.c_str());
  return LogFileFailed;
}

int igmorv_MesgMgr::deliver(igmorvMesg finished) {
  // The count is carried from one message to the next, so the one stored in the table does not
  // reach the callback. It starts at 1, from the default message that `InitMorvMesg` sets.
  finished.count = last_mesg.count;
  // Recorded before the callback runs, so that a callback that asks for `GetLastMesg` gets the
  // message it is being handed. The recording happens without a callback too, and
  // `iges_morvException` relies on that to fetch its text.
  last_mesg = std::move(finished);
  return PrintMesg(last_mesg);
}
