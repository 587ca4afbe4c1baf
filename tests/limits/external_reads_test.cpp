/*
 * Writes one external file more than the bound allows, fetches every reference in order, and
 * checks which resolve, what the counter holds and what is logged.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/limits.h"
#include "entities/fetch.h"
#include "file/iges_scan.h"
#include "tests/support/iges_fixture.h"
#include "tests/support/process_state.h"

namespace kriges::test {
namespace {

using testing::HasSubstr;

class ExternalReads : public FreshProcess {};

// Each file is named twice and read once: only the files read count against the bound, and the one past it is left
// out.
TEST_F(ExternalReads, AReadReadsNoMoreFilesThanItsBound) {
  IgesFile part;
  part.add("110,0,0,0,1,0,0");
  // One part more than the bound, so exactly one file must be turned away.
  std::vector<TempFile> parts(limits::external_reads + 1);
  IgesFile file;
  std::vector<int> references;
  for (const TempFile& part_file : parts) {
    std::ofstream(part_file.name(), std::ios::binary) << part.text();
    for (int twice = 0; twice < 2; ++twice)
      references.push_back(file.add("416," + hollerith(part_file.name()), {.form = 1}));
  }
  ScannedFile scanned(file);
  // The capture has to be in place before the first fetch, since the message appears during the
  // loop.
  const CapturedLog log;
  std::vector<bool> are_read;
  for (const int de : references) {
    const iges_entityHandle reference = ir_get_external_ref(de, scanned.scan);
    are_read.push_back(reference && reference->checkValidity());
  }

  std::vector<bool> expected(references.size(), true);
  // References were added in pairs, so the last two both name the last file, and both must fail.
  expected.back() = expected.rbegin()[1] = false;
  EXPECT_EQ(are_read, expected);
  EXPECT_EQ(scanned.scan.expansions().external_reads, limits::external_reads);
  EXPECT_THAT(log.text, HasSubstr(std::string("Too many nested external references. Ignoring ") + parts.back().name()));
}

}  // namespace
}  // namespace kriges::test
