#pragma once

#include <cstdio>
#include <memory>

#include "core/export.h"
#include "korm/base/array.h"
#include "korm/base/hash_map.h"
#include "korm/exchange/document.h"
#include "topology/assemblies/handles.h"
#include "topology/bodies/handles.h"

class KORMAssemblyComponentTransform;
class KORMIgesHeaderInfo;
class KORMMorph3D;
class KORMRGBColor;
class iges_scan;
using iges_scanHandle = Handle<iges_scan>;
struct IGMORV_CallbackStr;

// The IGES side of one translation. A reader loads its file when an exporter first needs the content; a writer is
// filled by its importers and saved.
class KRIGES_API IGES_DocumentTag : public KORMDocument {
 public:
  using Bodies = KORMDynamicArray<IGES_BodyTagHandle>;
  using Assemblies = KORMDynamicArray<IGES_AssemblyDefinitionHandle>;
  using Groups = KORMDynamicArray<KORMIGESGroupHandle>;

  IGES_DocumentTag();
  IGES_DocumentTag(bool reader, bool writer);
  ~IGES_DocumentTag() override;

  // What the framework asks of any document: document_tag.cpp.
  KORIResult GetType(KORMString& type) const override;
  KORIResult GetSupportedExportRepTypes(KORMRepTypes& types) override;
  KORIResult GetSupportedImportRepTypes(const KORMRepTypes& offered, KORMRepTypes& types) override;
  KORIResult GetPreferredExportRepTypes(KORMRepTypes& types) override;
  KORIResult GetTarvexExportRep(const KORMRepType& type, KORMExportRepresentationHandle& representation) override;
  KORIResult GetTarvexImportRep(const KORMRepType& type, KORMImportRepresentationHandle& representation) override;
  KORIResult SetInternalOption(const KORMString& name, const KORMValue& value) override;

  // The content. Those that answer a bool refuse an empty handle, and an empty body.
  virtual bool AddBody(void* body_tag);
  virtual bool AddAssembly(void* assembly_definition);
  bool appendSolid(const IGES_BodyTagHandle& body);
  // Room for `more` bodies at once, for an importer that knows how many it is about to add.
  void reserveSolids(int more);
  bool appendAssembly(const IGES_AssemblyDefinitionHandle& definition);
  bool AppendGroup(const KORMIGESGroupHandle& group);
  void AddGroup(const KORMIGESGroupHandle& group);

  int GetNumberOfSolids() const { return solids.count(); }
  IGES_BodyTag* GetSolidAt(int index) const;
  Bodies getSolids() const { return solids; }
  bool IsEntityAlreadyAdded(const iges_entityHandle& entity, IGES_BodyTagHandle& body) const;
  int GetNumberOfGroups() const { return groups.count(); }
  KORMIGESGroupHandle GetGroupAt(int index) const { return groups.valueAt(index); }
  Groups& GetGroups() { return groups; }
  IGES_AssemblyDefinitionHandle GetRootAssembly() const { return assemblies.valueAt(0); }
  // While the process is writing, each of them first gets the instance that a save needs.
  Assemblies GetAssemblies() const;

  IGES_BodyTagHandle createSolid() const;
  // The new body is the caller's to put into a handle; null when there is no memory for one.
  IGES_BodyTag* createCocoon() const;
  Bodies extractSolids(const IGES_BodyTagHandle& body) const { return {body}; }
  void finalize() {}

  // The Start and Global sections: header.cpp.
  KORIResult DoLoadHeader() override;
  virtual KORIResult UpdateFileHeaderInfo(KORMIgesHeaderInfo* header);
  // Null before the first load of either kind.
  KORMIgesHeaderInfo* getFileHeader() const { return headerInfo.get(); }
  static const char* getIgesVersionForValue(int version_flag);

  // Units: units.cpp.
  KORIResult SetUnit(KORMUnit unit) override;
  KORIResult GetDefaultUnit(KORMUnit& unit) override;
  Gk_Unit getDefaultUnit() const;
  // Makes the document's unit the one that the writer declares.
  void SetUnitString() const;
  // Rescales the content from the document's unit to the new one.
  void applyUnit(const Gk_Unit& new_unit);
  // What the content imported from `source` is multiplied by when it is brought into the unit that is written.
  double scale_from_unit_of(const KORMDocument& source) const;
  KORIResult UpdateUnitFrom(KORMIgesHeaderInfo* header);

  // Reading: load.cpp. DoLoad reads nothing; the first preProcess does.
  KORIResult DoLoad() override;
  KORIResult preProcess();
  KORIResult Load();
  KORIResult FillDocument(std::FILE* stream);
  KORIResult FillDocument(const KORMFilePath& path);
  KORIResult FillEntitiesFrom(const KORMDynamicArray<iges_entityHandle>& roots);
  bool PopulateAssemblyInfoFromSubfigInst(const iges_subfiginst_408Handle& instance);
  bool CreatePartsFromAssociativity(const iges_associate_402Handle& group);
  KORMIGESGroupHandle CreateGroupFromAssociativity(const iges_associate_402Handle& group);

  // Writing: save.cpp.
  KORIResult DoPostProcess() override;
  KORIResult DoSave() override;
  KORIResult save();

  // Building assemblies to be written: assembly_building.cpp.
  // Places the content of `component` in this document's root assembly. `unit_scale` converts the translation.
  KORIResult AddAssemblyComponent(IGES_DocumentTag* component, const KORMAssemblyComponentTransform& placement,
                                  const KORMRGBColor* colour, const KORMString& instance_name,
                                  const KORMString& definition_name, double unit_scale);
  // Each list of bodies, and each sub-assembly, goes with the placement of the same index.
  IGES_AssemblyDefinitionHandle createAssembly(const KORMMorph3D& placement,
                                               const KORMDynamicArray<KORMMorph3D>& part_placements,
                                               const KORMDynamicArray<Bodies>& part_bodies,
                                               const KORMDynamicArray<KORMMorph3D>& sub_assembly_placements,
                                               const Assemblies& sub_assemblies);
  void cleanAssemblyMaps();

  // Free surfaces that need several faces, for hosts: free_surfaces.cpp. A split adds a body and answers true.
  bool preprocessFreeSurfaces(const iges_entityHandle& entity, bool& split);
  bool splitSweepsWithCompstCrvs(const iges_entityHandle& entity);
  bool splitRuledWithCompstCrvs(const iges_entityHandle& entity);
  bool splitSpunWithIntxtingAxisDirectrix(const iges_entityHandle& entity);

  // For hosts that drive the reader and the writer directly: direct_access.cpp.
  static bool init(IGMORV_CallbackStr* callback);
  static void scanfile(const char* path, std::FILE* messages);
  // A new record that the caller owns and deletes; null when the header cannot be read.
  static KORMIgesHeaderInfo* getFileHeader(const char* path);
  int mask_By_DE(int count, const int* pointers);
  int mask_Entities(int count, const int* types);
  int setheader(const char* author, const char* organisation, const char* product_id, const char* receiving_system);

  int setReadUntrimmedSurfacesFromFile(bool read);
  int setReadFacesFromFile(bool read);
  int setReadSolidsFromFile(bool read);
  int setReadCurvesFromFile(bool read);
  int setReadGroupEntFromFile(bool read);
  int setReadSubfigEntFromFile(bool read);
  int setReadMaskInclusive(bool inclusive);
  bool getReadUntrimmedSurfacesFromFile() const;
  bool getReadFacesFromFile() const;
  bool getReadSolidsFromFile() const;
  bool getReadCurvesFromFile() const;
  bool getReadGroupEntFromFile() const;
  bool setEOLcharLenForWrite(int length);
  bool getEOLcharLenForWrite(int& length) const;
  bool setIGESUnitForWrite(const char* unit);
  bool getIGESUnitForWrite(char*& unit) const;

  // Process-wide. The one definition of each 308 that was instantiated; an empty one for a 308 that yields nothing.
  static KORMHashMap<iges_subfigdef_308Handle, IGES_AssemblyDefinitionHandle> assemMap;
  // For each 308 that the file being read places at its top level, the root that collects those instances.
  static KORMHashMap<iges_subfigdef_308Handle, IGES_AssemblyDefinitionHandle> aMap;
  // The 308 written for each part, by the part's first body.
  static KORMHashMap<IGES_BodyTagHandle, iges_subfigdef_308Handle> instMap;

 private:
  class GroupReader;

  KORIResult read_header();
  template <class Source>
  KORIResult read_roots(const Source& source, KORMDynamicArray<iges_entityHandle>& roots);
  KORIResult take_roots(const KORMDynamicArray<iges_entityHandle>& roots);
  void take_root(const iges_entityHandle& root, GroupReader& group_reader);
  void honour_reload_request();
  void drop_content();
  bool has_content() const { return !solids.empty() || !assemblies.empty(); }
  void convert_from_unit_of(const KORMDocument& source);
  Gk_Unit written_unit() const;
  static double scale_between(const Gk_Unit& current, const Gk_Unit& new_unit);
  void place_root_assemblies() const;
  bool add_split_body(const iges_entityHandle& surface, int pieces);

  bool isReader = false;
  bool isWriter = false;
  Bodies solids;
  Assemblies assemblies;
  Groups groups;
  bool headerDefined = false;
  std::unique_ptr<KORMIgesHeaderInfo> headerInfo;
  bool header_read_ = false;  // headerInfo holds a file's values, and not what a failed header load left
  iges_scanHandle census_;    // taken with the header, for the read of the file that follows
};
