// write_regions IN OUT 143|144: reads a file as a host does, sees the solid of each body as the kernel's envelope of
// regions and writes every region as a bounded (143) or trimmed (144) surface, in the unit that was read.

#include <cstdio>
#include <string_view>

#include "api/api_iges.h"
#include "core/iges_def.h"
#include "core/option_doc.h"
#include "core/options.h"
#include "entities/iges_entity.h"
#include "file/header_info.h"
#include "plugin/entry_points.h"
#include "tests/support/documents.h"
#include "topology/bodies/body_tag.h"
#include "writing/sheet_creator.h"

namespace {

bool write_regions(const char* input, const char* output, IGES_OptionDoc::ExportSheetType form) {
  const Handle<IGES_DocumentTag> document = kriges::test::open_reader(KORMFilePath(input));
  const IGES_DocumentTag::Bodies solids = kriges::test::built_bodies(*document);
  const int unit = document->getFileHeader() ? document->getFileHeader()->GetUnitId() : 0;

  IGES_OptionDoc::setExportSheetType(form);
  IGES_Def::current_status = IGES_Def::Writing;
  KORMDynamicArray<iges_entityHandle> faces;
  for (const IGES_BodyTagHandle& solid : solids) {
    if (!solid->solid_part()) continue;
    KORMIgesSheetCreator creator(nullptr, nullptr);
    if (!creator.createFacesOfEnvelope(solid->getEnvelope())) {
      std::fputs("write_regions: no region could be written\n", stderr);
      return false;
    }
    faces.append(creator.getBodyTag()->getEnt());
  }
  // Written as a document writes its bodies' entities: each one a root.
  for (const iges_entityHandle& face : faces) {
    face->set_root(1);
    face->set_iges_status(IGES_INDEPENDENT);
  }
  iges_options::set_iw_write_unit(unit);
  int written = 0;
  return api_iges_write(output, faces, written) == 1 && written == faces.count();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view form = argc == 4 ? argv[3] : "";
  if (form != "143" && form != "144") {
    std::fputs("usage: write_regions IN OUT 143|144\n", stderr);
    return 2;
  }
  KORMIgesLoader();
  const bool written = write_regions(
      argv[1], argv[2],
      form == "143" ? IGES_OptionDoc::ExportSheetType::Bounded : IGES_OptionDoc::ExportSheetType::Trimmed);
  KORMIgesUnloader();
  return written ? 0 : 1;
}
