// The library's process-wide objects that have constructors. Only within one source is their order defined: they are
// built from top to bottom when the library is loaded, and destroyed from bottom to top when it is unloaded.

#include "core/engine.h"
#include "core/map_util.h"
#include "core/message_catalogue.h"
#include "core/option_doc.h"
#include "core/statistics.h"
#include "document/document_tag.h"
#include "file/header_info.h"
#include "topology/shell_tag.h"
#include "writing/attribute_importer.h"

IGES_System IGES_System::Instance;
iges_statistics iges_statistics::Instance;
KORMIgesHeaderInfo kriges::global_header;

KORMDynamicArray<igmorvMesg> igmorv_MesgMgr::vec_mesg;
igmorvMesg igmorv_MesgMgr::last_mesg;
Gk_String igmorv_MesgMgr::_mesgFileName;

KORMHashMap<std::string_view, iges_color_314Handle> KORMIgesAttribImporter::IGES_colorMap;

// A dying shell resets the registries, so they must outlive the maps below, which may hold the last bodies.
IGES_edgelist_map IGES_ShellTag::edgeListMap;
IGES_VertexRefMap IGES_ShellTag::vertMap;

KORMHashMap<iges_subfigdef_308Handle, IGES_AssemblyDefinitionHandle> IGES_DocumentTag::assemMap;
KORMHashMap<iges_subfigdef_308Handle, IGES_AssemblyDefinitionHandle> IGES_DocumentTag::aMap;
KORMHashMap<IGES_BodyTagHandle, iges_subfigdef_308Handle> IGES_DocumentTag::instMap;

KORMDynamicArray<Iges_Couple> IGES_MapUtil::Ig_Unit_Map;
KORMDynamicArray<Iges_Couple> IGES_MapUtil::ON_OFF_Map;

Gk_ObsWraper IGES_OptionDoc::WritePhase;
Gk_ObsWraper IGES_OptionDoc::ReadPhase;
Gk_ObsWraper IGES_OptionDoc::ImportPhase;
Gk_ObsWraper IGES_OptionDoc::ImportSurfacePhase;
Gk_ObsWraper IGES_OptionDoc::ImportCurvePhase;
Gk_ObsWraper IGES_OptionDoc::ImportPCurvePhase;
Gk_ObsWraper IGES_OptionDoc::ImportAttribPhase;
