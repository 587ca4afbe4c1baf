/*
 * Checks how starts and stops of the engine nest, what a stop frees, and what the plug-in's entry
 * points do when no engine has been started. Some tests work on an engine object of their own that
 * shows its count and owned stream, the others go through the exported functions. Both reach
 * option values that the whole process shares, which is why the tests stand on the FreshProcess
 * fixture.
 */
#include <gtest/gtest.h>

#include "core/doc_traits.h"
#include "core/engine.h"
#include "core/option_doc.h"
#include "core/options.h"
#include "korm/exchange/document.h"
#include "plugin/entry_points.h"
#include "tests/support/process_state.h"

namespace kriges::test {
namespace {

// An engine of the test's own, which shows its count and can be given a stream to own.
struct OwnEngine : IGES_System {
  int starts() const { return startCount; }
  void own(KORMOutputStream* stream) {
    // The engine deletes the one and writes through the other, so both must name the same stream.
    ownedStream = stream;
    sink.installOutputStream(stream);
  }
  bool owns_a_stream() const { return ownedStream != nullptr; }
};

struct Stream : KORMOutputStream {
  explicit Stream(bool& gone) : gone(gone) {}
  ~Stream() override { gone = true; }
  void write(std::string_view more) override { text += more; }

  // Refers to a flag of the test, which must outlive the stream because the destructor writes to
  // it.
  bool& gone;
  std::string text;
};

class Engine : public FreshProcess {};

TEST_F(Engine, StartsNestAndOnlyTheLastStopDeletesTheOwnedStream) {
  bool gone = false;
  OwnEngine engine;
  engine.own(new Stream(gone));
  engine.startEngine();
  iges_options::iw_Solid_as_Faces = 0;
  engine.startEngine();  // gives the defaults again
  EXPECT_EQ(iges_options::iw_Solid_as_Faces, 1);
  engine.stopEngine();
  EXPECT_EQ(engine.starts(), 1);
  EXPECT_FALSE(gone);
  engine.getSink() << "still heard" << KORMStreamFormatter::endl;
  engine.stopEngine();
  EXPECT_TRUE(gone);
  EXPECT_FALSE(engine.owns_a_stream());
  engine.getSink() << "discarded";  // the sink no longer writes to the deleted stream
  // A stop without a start is still counted: two starts and three stops leave 2 - 3 = -1.
  engine.stopEngine();
  EXPECT_EQ(engine.starts(), -1);
}

TEST_F(Engine, EveryStopFreesTheStartText) {
  OwnEngine engine;
  engine.startEngine();
  engine.startEngine();
  iges_options::ir_start_section_str = "From the host";
  // The count only falls from 2 to 1 here, yet the text is already gone.
  engine.stopEngine();
  EXPECT_FALSE(iges_options::ir_start_section_str);
  engine.stopEngine();
}

TEST_F(Engine, TheComponentIsNamedBeforeAndAfterTheStart) {
  EXPECT_STREQ(IGES_DocTraits::componentName(), "KRIges");
  KORMIgesLoader();
  EXPECT_STREQ(IGES_DocTraits::componentName(), "KRIges");
  KORMIgesUnloader();
}

TEST_F(Engine, TheFactoriesNeedNoStartedEngineButAPlaceForTheDocument) {
  for (const auto factory : {KORMIgesCreateReaderDocument, KORMIgesCreateWriterDocument}) {
    KORMDocument* made = nullptr;
    EXPECT_EQ(factory(&made), 0);
    const KORMDocumentHandle document = made;
    ASSERT_TRUE(document.IsValid());
    EXPECT_EQ(document->GetReferenceCount(), 1);
    EXPECT_EQ(factory(nullptr), KORIResult::Unexpected);
  }
}

}  // namespace
}  // namespace kriges::test
