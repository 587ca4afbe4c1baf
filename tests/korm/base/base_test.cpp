/*
 * Checks the basic services the rest of the library stands on: shared ownership, the hash map,
 * result codes, options, text, files, units and error events. Each test builds its own small
 * objects and compares what comes back, often by address where identity matters and not just
 * value. The option manager and the event bus are reached through static calls, so their state
 * outlasts a statement: the option tests end by clearing the manager, and the listener is confined
 * to a scope.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "korm/base/errors.h"
#include "korm/base/events.h"
#include "korm/base/file.h"
#include "korm/base/handle.h"
#include "korm/base/hash_map.h"
#include "korm/base/options.h"
#include "korm/base/result.h"
#include "korm/base/text.h"
#include "korm/base/unit.h"

namespace {

// Counts the living nodes in an integer of the caller's, which must outlive them all. Each node
// owns its successor through next, so releasing a head can release the whole chain.
struct Node : KORMReferenceCount {
  explicit Node(int& living, Handle<Node> child = {}) : alive(living), next(std::move(child)) { ++alive; }
  ~Node() override { --alive; }

  int& alive;
  Handle<Node> next;
};

TEST(Handle, KeepsWhatItIsAssignedFromTheObjectThatItLetsGo) {
  int alive = 0;
  Handle<Node> head = make_handle<Node>(alive, make_handle<Node>(alive));
  // The handle assigned from lies inside the node that the assignment releases. The child must be
  // secured before the old head goes, or it would die with it; done rightly, the count falls from
  // 2 to 1.
  head = head->next;
  EXPECT_EQ(alive, 1);
  head.reset();
  EXPECT_EQ(alive, 0);
}

TEST(HashMap, FindsEveryKeyAndIteratesInInsertionOrderAcrossGrowthAndClearing) {
  KORMHashMap<int, int> map;
  // The large round forces growth, the round of 3 shows that nothing of the 1000 is left after
  // clearing, and the round of 40 fills the map again.
  for (const int size : {1000, 3, 40}) {
    map.clear();
    // Keys descend while values ascend, so insertion order differs from key order: size 3 gives
    // 3072, 2048, 1024 with values 0, 1, 2. Multiples of 1024 agree in their low ten bits, which
    // is hard on a hash that uses only those.
    for (int i = 0; i < size; ++i) map[(size - i) * 1024] = i;
    // This key was the first one inserted, with value 0, so writing it again must neither add an
    // entry nor move it.
    map[size * 1024] = 0;
    ASSERT_EQ(map.count(), size);
    int position = 0;
    for (const auto& [key, value] : map) {
      EXPECT_EQ(value, position++);
      EXPECT_EQ(map.find(key), &value);
      EXPECT_FALSE(map.contains(key + 1));
    }
  }
}

TEST(Result, KeepsTheFirstFailureElseTheFirstResultThatIsNotOk) {
  using R = KORIResult;
  // The first three codes of a row are combined from left to right and the fourth is the expected
  // outcome. In the last row CannotRead displaces Partial because it is a failure, and the later
  // Failure no longer displaces CannotRead.
  const std::vector<R::Code> cases[] = {{R::Ok, R::Partial, R::NothingToTranslate, /*gives*/ R::Partial},
                                        {R::NothingToTranslate, R::Ok, R::Ok, /*gives*/ R::NothingToTranslate},
                                        {R::Partial, R::CannotRead, R::Failure, /*gives*/ R::CannotRead}};
  for (const auto& codes : cases) {
    R result = codes[0];
    (result &= codes[1]) &= codes[2];
    EXPECT_EQ(result, codes[3]);
  }
}

TEST(Result, OnlyCodesAboveNothingToTranslateAreFailures) {
  for (const KORIResult::Code code : {KORIResult::Ok, KORIResult::Partial, KORIResult::NothingToTranslate})
    EXPECT_FALSE(KORIResult(code).IsFailure()) << code;
  EXPECT_TRUE(KORIResult(KORIResult::Failure).IsFailure());
}

TEST(Options, AKnownNameKeepsItsOptionAndAValueIsReadOnlyAsItsOwnType) {
  KORMOption* option = KORMInternalOptionManager::AddOption("/Test/Level", 3);
  // Adding a known name overwrites the value, 3 becoming 4, but hands back the same object, so
  // pointers held by callers stay good.
  EXPECT_EQ(KORMInternalOptionManager::AddOption("/Test/Level", 4), option);
  EXPECT_EQ(KORMInternalOptionManager::GetOption("/Test/Level"), option);
  int level = 0;
  EXPECT_EQ(option->GetValue(level), KORIResult::Ok);
  EXPECT_EQ(level, 4);
  bool on = true;
  double size = 1.5;
  EXPECT_TRUE(option->GetValue(on).IsFailure());
  EXPECT_TRUE(option->GetValue(size).IsFailure());
  // A read of the wrong type must leave the caller's variable as it was, so a default set
  // beforehand survives.
  EXPECT_TRUE(on);
  EXPECT_EQ(size, 1.5);
  EXPECT_EQ(KORMInternalOptionManager::GetOption("/Test/Other"), nullptr);
  KORMInternalOptionManager::Clear();
}

// A name goes by its letters wherever its text lies, also where another name lay before, and nothing found before a
// clear may be handed out after it.
TEST(Options, ANameInThePlaceOfAnotherFindsItsOwnOptionAndAClearForgetsEveryOne) {
  KORMOption* alpha = KORMInternalOptionManager::AddOption("/Test/Alpha", 1);
  KORMOption* bravo = KORMInternalOptionManager::AddOption("/Test/Bravo", 2);
  char text[] = "/Test/Alpha";
  // The view keeps its address and length while the letters beneath it change; all the names
  // copied in have the same 11 characters. A lookup that remembered its answer by address alone
  // would fail below.
  const std::string_view name(text);
  EXPECT_EQ(KORMInternalOptionManager::GetOption(name), alpha);
  EXPECT_EQ(KORMInternalOptionManager::GetOption(name), alpha);
  std::memcpy(text, "/Test/Bravo", name.size());
  EXPECT_EQ(KORMInternalOptionManager::GetOption(name), bravo);
  std::memcpy(text, "/Test/Other", name.size());
  EXPECT_EQ(KORMInternalOptionManager::GetOption(name), nullptr);
  // Bravo was found before, so a null result after the clear can only come from the clear.
  std::memcpy(text, "/Test/Bravo", name.size());
  KORMInternalOptionManager::Clear();
  EXPECT_EQ(KORMInternalOptionManager::GetOption(name), nullptr);
}

// However many options a set holds, each is found where it was added, and the set keeps their order.
TEST(Options, ALargeSetFindsEveryOptionWhereItWasAddedAndKeepsItsOrder) {
  KORMOptions options;
  std::vector<KORMOption*> added;
  // The pointers are collected while the set is still growing and compared later, so growth must
  // not move an option already added.
  for (int i = 0; i < 100; ++i) added.push_back(options.AddOption("Option" + std::to_string(i), i));
  EXPECT_EQ(options.AddOption("Option7", -7), added[7]);
  EXPECT_EQ(options.GetOption("Option100"), nullptr);
  // A name that is merely the beginning of others must not match.
  EXPECT_EQ(options.GetOption("Option"), nullptr);

  const KORMOptions copy = options;
  int position = 0;
  for (const KORMOption& option : copy) {
    const std::string name = "Option" + std::to_string(position);
    EXPECT_EQ(option.GetName(), name);
    EXPECT_EQ(options.GetOption(name), added[position]);
    EXPECT_EQ(KORMOptionUtils::GetIntValue(copy.GetOption(name)), position == 7 ? -7 : position);
    ++position;
  }
  EXPECT_EQ(position, 100);

  const std::string long_name = "Import/" + std::string(60, 'x');  // longer than any other
  const KORMOption* long_option = options.AddOption(long_name, true);
  EXPECT_EQ(long_option->GetName(), long_name);
  EXPECT_EQ(options.GetOption(long_name), long_option);
  // The pointer leads into a temporary copy, which lives until the end of this full expression and
  // thus through the comparison.
  EXPECT_EQ(KORMOptions(options).GetOption(long_name)->GetName(), long_name);
}

TEST(String, ReadsUtf8AndTakesAnyOtherByteAsItsOwnCharacter) {
  EXPECT_EQ(KORMString("Ø 軸 𝄞").utf16(), u"Ø 軸 𝄞");
  EXPECT_EQ(KORMString(L"Ø 軸 𝄞").utf8(), "Ø 軸 𝄞");
  // None of these bytes forms valid UTF-8: 0xd8 is followed by a space, 0xc0 0x80 is an overlong
  // form, and 0xe8 is cut off by the end. Each becomes the character of the same value.
  EXPECT_EQ(KORMString("\xd8 12 \xc0\x80\xe8").utf16(), std::u16string({0xd8, ' ', '1', '2', ' ', 0xc0, 0x80, 0xe8}));
  EXPECT_EQ(KORMStringAsciiCharUtil(u"Ø軸").str(), "\xd8?");
}

TEST(String, ComparesIgnoringTheCaseOfAsciiLettersOnly) {
  EXPECT_EQ(KORMString("Part.IGS").compareToIgnoreCase("part.igs"), 0);
  EXPECT_LT(KORMString("part").compareToIgnoreCase("Part.igs"), 0);
  // Without folding, 'Q' (0x51) would sort before 'p' (0x70), so this fails if case is only
  // ignored for equality.
  EXPECT_GT(KORMString("Q").compareToIgnoreCase("p"), 0);
  EXPECT_NE(KORMString(u"Ø").compareToIgnoreCase(u"ø"), 0);
}

TEST(File, CarriesANonAsciiPathAndLeavesNoTemporaryFileBehind) {
  KORMFilePath temporary_path, named;
  {
    const KORMTemporaryFile temporary;
    temporary_path = temporary.GetPath();
    ASSERT_TRUE(temporary_path.IsRegularFile());
    named = temporary_path.GetPath() + u"-Gehäuse-軸";
  }
  EXPECT_FALSE(temporary_path.DoesFileExist());
  // The stream is a temporary that ends with this statement, before the file is removed.
  EXPECT_TRUE(korm::OwnedStream(named.OpenFile("wb")));
  EXPECT_TRUE(named.RemoveFile());
  EXPECT_FALSE(KORMTemporaryFile(named).GetPath().IsValid());
}

TEST(Unit, IsKnownByItsLengthOrItsName) {
  KORMUnit unit{};
  // The length is in millimetres: 5280 feet of 304.8 make 1609344, a mile, and the name given with
  // it is not consulted. Below, "mm" with length 12 fails for the same reason and leaves the unit
  // as it was.
  EXPECT_EQ(GetKORMUnitFromGkUnit({"anything", 5280 * 304.8}, unit), 0);
  EXPECT_EQ(unit, KORMUnit::Mile);
  EXPECT_EQ(KORMUnitValue::GetUnitFromString("INCH", unit), 0);
  EXPECT_TRUE(KORMUnitValue::GetUnitFromString("", unit).IsFailure());
  EXPECT_TRUE(GetKORMUnitFromGkUnit({"mm", 12.0}, unit).IsFailure());
  EXPECT_EQ(unit, KORMUnit::Inch);
  EXPECT_DOUBLE_EQ(Gk_Unit::foot.mapTo(Gk_Unit::inch), 12.0);
}

TEST(Errors, AnAssertionReachesTheListenersThatLiveAndReturns) {
  std::vector<std::string> heard;
  {
    const KORCEventBus::Listener listener([&](const KORCEvent& event) {
      // The cast gives null for other kinds of event, so the warning fired below is passed over.
      if (const auto* error = event_cast<KORMErrorEvent>(event)) heard.push_back(error->GetText());
    });
    Gk_ErrMgr::doAssert("face.cpp", 12);
    KORMWarningEvent::Fire("no error");
  }
  Gk_ErrMgr::doAssert("edge.cpp", 7);
  EXPECT_THAT(heard, testing::ElementsAre("Assertion failed: face.cpp:12"));
}

}  // namespace
