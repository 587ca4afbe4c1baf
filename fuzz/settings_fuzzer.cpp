// The input as the option file and as both message files; then a model is copied under what they have set, and its
// topology checked.

#include "api/api_iges.h"
#include "core/message_manager.h"
#include "core/options.h"
#include "entities/iges_entity.h"
#include "fuzz/support/target.h"
#include "tests/support/iges_fixture.h"

namespace {

// The copy prints catalogue messages with their arguments, and so uses the new texts as formats.
void copy_a_model() {
  kriges::test::IgesFile model;
  model.add("110,0,0,0,1,2,3");
  model.add("106,2,3,0,0,0,1,0,0,1,1,0", {.form = 12});
  model.add("102,1,7");
  model.add("999,1");
  const kriges::test::TempFile file(model);

  kriges::test::Entities roots;
  KORMIgesHeaderInfo header;
  int written = 0;
  api_iges_read(file.path(), roots, &header);
  api_iges_write("/dev/null", roots, written);
  kriges::fuzz::expect_sound_topology(roots);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const kriges::fuzz::LoadedPlugin plugin;
  const kriges::test::TempFile file(kriges::fuzz::as_text(data, size));

  iges_options::read_default_from_file(korm::OwnedStream(file.path().OpenFile("r")).get());
  igmorv_MesgMgr::ReadMorvMesgFromFile(file.name());
  copy_a_model();

  kriges_Mesg_Mngr table([](const igmorvMesg&) { return 1; });
  table.ReadMesgFromFile(file.name());
  for (int id = kriges::mesg::InitFailed; id <= kriges::mesg::TerminateLines; ++id) table.PrintMesgWithoutArguments(id);
  return 0;
}
