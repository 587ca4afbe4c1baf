#pragma once

#include "core/export.h"
#include "korm/base/hash_map.h"
#include "korm/base/transform.h"
#include "korm/exchange/assembly.h"

class IGES_DocumentTag;

// The scaling that expresses a source document's lengths in a target's unit; none when either unit is not known.
class KRIGES_API IGES_UnitMorph {
 public:
  IGES_UnitMorph(const KORMDocument* target, const KORMDocument* source);

  const KORMMorph3D* getMorph() const { return &morph_; }

 private:
  KORMMorph3D morph_;
};

// Writes a source's assembly as subfigures. Every definition is translated once, into an IGES document of its own:
// a part by a stacked translation, an assembly by adding the documents of its components.
class KRIGES_API KORMIgesAssemblyImporter : public KORMDefaultAssemblyImporter {
 public:
  explicit KORMIgesAssemblyImporter(IGES_DocumentTag* document);
  // An importer into the same document that has translated nothing yet.
  KORMIgesAssemblyImporter(const KORMIgesAssemblyImporter& other) : KORMIgesAssemblyImporter(other.document_) {}
  KORMIgesAssemblyImporter& operator=(const KORMIgesAssemblyImporter&) = delete;

  // Partial when some root arrived and anything was lost. A root that is a bare part has no place in the file.
  KORIResult Import(KORMExportRepresentation* source) override;
  KORIResult FillSummary() override;
  void releaseDefinitionDocuments() {
    translations_.clear();
    unplaced_.clear();
  }

 private:
  // What became of a definition. The result is Ok only when nothing in or below it was lost.
  struct Translation {
    KORIResult result = KORIResult::Failure;
    Handle<IGES_DocumentTag> document;
  };

  KORIResult import_root(int index, bool& transferred);
  bool append_root(const IGES_DocumentTag& root, const KORMString& name);
  Translation translateDefinition(const KORMIdentifier& definition);
  Translation translate_assembly(const KORMIdentifier& definition);
  KORIResult add_component(const KORMIdentifier& assembly, int index, Handle<IGES_DocumentTag>& document);
  KORIResult make_assembly_document(Handle<IGES_DocumentTag>& document) const;
  Translation translatePartStacked(const KORMIdentifier& definition);
  Translation convert_part(const KORMIdentifier& definition, const KORMConverterHandle& context);

  IGES_DocumentTag* document_;
  KORMAssemblyExporter* source_ = nullptr;
  KORMHashMap<KORMIdentifier, Translation> translations_;
  KORMDynamicArray<Handle<IGES_DocumentTag>> unplaced_;  // the documents of parts of which nothing was written
  double unit_scale_ = 1;
  int parts_translated_ = 0;  // of the current root
};
