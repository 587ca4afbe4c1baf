// Fails each allocation of a translation in turn, and aborts it at each poll in turn. A failed allocation must reach
// the caller as the allocation exception, an abort as the abort exception or a result; a result of success must come
// with the whole file. Nothing may be left behind (the sanitizing build sees leaks), and the translation after each
// must write what the first one of the process wrote.

#include <gmock/gmock.h>

#include <algorithm>
#include <clocale>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <regex>

#include "api/api_iges.h"
#include "core/callbacks.h"
#include "file/abort_callback.h"
#include "korm/base/errors.h"
#include "tests/support/documents.h"
#include "tests/support/process_state.h"
#include "tests/support/small_models.h"

namespace {

// Counts down to the allocation that fails; zero means none is armed.
long failing_allocation = 0;
// Whether the one that failed answered null rather than throwing.
bool failed_quietly = false;

void* allocate(std::size_t size, std::size_t alignment = alignof(std::max_align_t)) {
  if (failing_allocation > 0 && --failing_allocation == 0) throw std::bad_alloc();
  size = std::max<std::size_t>(size, 1);
  void* memory = alignment <= alignof(std::max_align_t)
                     ? std::malloc(size)
                     : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
  if (!memory) throw std::bad_alloc();
  return memory;
}

void* allocate(std::size_t size, std::size_t alignment, const std::nothrow_t&) noexcept {
  try {
    return allocate(size, alignment);
  } catch (const std::bad_alloc&) {
    failed_quietly = true;
    return nullptr;
  }
}

}  // namespace

// Every form, so that nothing is allocated or released past the count.
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return allocate(size, std::size_t(alignment)); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return allocate(size, std::size_t(alignment)); }
void* operator new(std::size_t size, const std::nothrow_t& tag) noexcept {
  return allocate(size, alignof(std::max_align_t), tag);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return allocate(size, alignof(std::max_align_t), tag);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t& tag) noexcept {
  return allocate(size, std::size_t(alignment), tag);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t& tag) noexcept {
  return allocate(size, std::size_t(alignment), tag);
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }

namespace kriges::test {
namespace {

struct Sample {
  const char* name;
  std::string (*text)();
  bool annotations_as_geometry;
};

const Sample samples[] = {
    {"Solid", small_solid, false}, {"Assembly", small_assembly, false}, {"Drawing", small_drawing, true}};

// How a translation ended, and what it wrote less the dates of the Global section.
struct Outcome {
  std::string ending;
  std::string text;
};

// What each injection made of the translation, for the log.
void report(const std::map<std::string, int>& endings) {
  for (const auto& [ending, count] : endings) std::printf("  %6d x %s\n", count, ending.c_str());
}

// How many runs a loop may take at most, so that a translation that never stops failing still ends the test.
constexpr long enough = 200'000;

class Injection : public StartedEngine, public testing::WithParamInterface<Sample> {
 protected:
  Injection() : input_(GetParam().text()) {
    KORMIgesAnnotationCB_fct = [](const KORMIGES_EntInfo*) {};
    if (GetParam().annotations_as_geometry) read_options_.AddOption("TranslateAnnotationsAsGeometry", true);
  }

  // Runs `arm` just before the translation and `disarm` just after it, however it ends.
  template <class Arm, class Disarm>
  Outcome translate(Arm arm, Disarm disarm) {
    Outcome outcome;
    arm();
    try {
      outcome.ending = procedural_ ? copy() : convert();
    } catch (const std::bad_alloc&) {
      outcome.ending = "allocation failure";
    } catch (const KORMAbortException&) {
      outcome.ending = "abort";
    } catch (const std::exception& other) {
      outcome.ending = std::string("unexpected exception: ") + other.what();
    } catch (...) {
      outcome.ending = "unexpected exception";
    }
    disarm();
    static const std::regex date("[0-9]{8}\\.[0-9]{6}|[0-9]{6}\\.[0-9]{6}");
    if (output_.path().DoesFileExist()) outcome.text = std::regex_replace(output_.text(), date, "DATE");
    output_.path().RemoveFile();
    return outcome;
  }

  Outcome translate() {
    return translate([] {}, [] {});
  }

  // The host's translation, and the answer it gives.
  std::string convert() {
    KORIDocument from, to;
    from.SetType("IGES");
    from.SetFileHandle(make_handle<KORMFile>(input_.path()));
    from.GetOptions() = read_options_;
    to.SetType("IGES");
    to.SetFileHandle(make_handle<KORMFile>(output_.path()));
    KORIConverter converter(make_handle<KORMConverter>(iges_factory()));
    return "result " + std::to_string(static_cast<int>(converter.Convert(from, to)));
  }

  // The procedural read and write, and the answers they give.
  std::string copy() {
    Entities roots;
    const int read = api_iges_read(input_.path(), roots, nullptr);
    int written = 0;
    const int wrote = api_iges_write(output_.name(), roots, written);
    return "read " + std::to_string(read) + ", wrote " + std::to_string(wrote) + " of " + std::to_string(written);
  }

  // Fails each allocation in turn until the translation no longer reaches the one armed.
  void fail_each_allocation() {
    const Outcome first = translate();
    ASSERT_FALSE(first.text.empty());

    std::map<std::string, int> endings;
    long n = 1;
    for (; n < enough; ++n) {
      bool reached = false;
      const Outcome failed = translate(
          [n] {
            failing_allocation = n;
            failed_quietly = false;
          },
          [&] {
            reached = failing_allocation == 0;
            failing_allocation = 0;
          });
      if (!reached) break;
      ++endings[failed.ending];
      if (failed.ending == first.ending) {
        EXPECT_EQ(failed.text, first.text) << "success after allocation " << n;
      }
      // Only a plug-in entry point, which answers whether it made a document, may turn the failure into a result.
      if (!failed_quietly) {
        EXPECT_EQ(failed.ending, "allocation failure") << "allocation " << n;
      }
      const Outcome next = translate();
      EXPECT_EQ(next.ending, first.ending) << "after allocation " << n;
      ASSERT_EQ(next.text, first.text) << "after allocation " << n;
    }
    EXPECT_LT(n, enough);
    EXPECT_GT(n, 100);  // the loop did reach the translation's allocations
    report(endings);
  }

  TempFile input_;
  TempFile output_;  // one name, as the Global section holds it
  KORMOptions read_options_;
  bool procedural_ = false;
};

TEST_P(Injection, EachFailedAllocationEndsTheTranslationCleanly) {
  ASSERT_EQ(translate().ending, "result 0");
  fail_each_allocation();
}

// The same through the procedural interface.
TEST_P(Injection, EachFailedAllocationEndsTheProceduralCopyCleanly) {
  procedural_ = true;
  ASSERT_THAT(translate().ending, testing::StartsWith("read 1, wrote 1"));
  fail_each_allocation();
}

TEST_P(Injection, EachAbortEndsTheTranslationCleanly) {
  const Outcome first = translate();
  ASSERT_EQ(first.ending, "result 0");

  std::map<std::string, int> endings;
  int n = 1;
  for (; n < enough; ++n) {
    int polls = 0;
    const Outcome aborted =
        translate([&] { KORMCallbackShared::SetAbortRequest([&polls, n] { return ++polls == n; }); },
                  [] { KORMCallbackShared::SetAbortRequest({}); });
    if (polls < n) break;
    ++endings[aborted.ending];
    if (aborted.ending == first.ending) {
      EXPECT_EQ(aborted.text, first.text) << "success after poll " << n;
    }
    EXPECT_THAT(aborted.ending, testing::AnyOf("abort", testing::StartsWith("result"))) << "poll " << n;
    const Outcome next = translate();
    EXPECT_EQ(next.ending, first.ending) << "after poll " << n;
    ASSERT_EQ(next.text, first.text) << "after poll " << n;
  }
  EXPECT_LT(n, enough);
  EXPECT_GT(n, 2);
  report(endings);
}

// The legacy poll, once it has answered yes, stops the reads of the process until a callback is set again; each abort
// runs in a process of its own. It must end as the other aborts do, and leave nothing behind when that process exits.
int legacy_polls = 0;
int legacy_poll_that_aborts = 0;

TEST_P(Injection, EachLegacyAbortEndsTheTranslationCleanly) {
  iges_set_callback_function([] { return int(++legacy_polls == legacy_poll_that_aborts); });
  const Outcome first = translate();
  ASSERT_EQ(first.ending, "result 0");
  const int polls = legacy_polls;
  ASSERT_GT(polls, 2);
  std::printf("  %6d legacy polls\n", polls);

  for (int n = 1; n <= polls; ++n) {
    EXPECT_EXIT(
        {
          legacy_polls = 0;
          legacy_poll_that_aborts = n;
          const Outcome aborted = translate();
          const bool clean =
              aborted.ending == "abort" ||
              (aborted.ending.starts_with("result") && (aborted.ending != first.ending || aborted.text == first.text));
          std::fprintf(stderr, "%s\n", aborted.ending.c_str());
          std::exit(clean ? 0 : 1);
        },
        testing::ExitedWithCode(0), "")
        << "poll " << n;
  }
  iges_set_callback_function(nullptr);
}

// Numbers are read and written with a point whatever the host's locale.
TEST_P(Injection, ADecimalCommaChangesNoByte) {
  const Outcome first = translate();
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") && *std::localeconv()->decimal_point == ',';
  const Outcome in_german = german ? translate() : Outcome();
  std::setlocale(LC_ALL, previous.c_str());
  if (!german) GTEST_SKIP() << "this system has no de_DE.UTF-8 locale";
  EXPECT_EQ(in_german.ending, first.ending);
  EXPECT_EQ(in_german.text, first.text);
}

INSTANTIATE_TEST_SUITE_P(Samples, Injection, testing::ValuesIn(samples),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kriges::test
