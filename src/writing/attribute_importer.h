#pragma once

#include <string_view>

#include "core/export.h"
#include "entities/handles.h"
#include "korm/base/hash_map.h"
#include "korm/exchange/identifier.h"
#include "writing/write_settings.h"

class IGES_EntityTag;
class KORMAttributeExporter;
class KORMExportRepresentation;
class KORMRGBColor;

// Copies the display attributes of source items into Directory Entries. A tag stands for its entity; without one,
// every operation answers false.
class KRIGES_API KORMIgesAttribImporter {
 public:
  KORMIgesAttribImporter() = delete;

  // The first transfer to an entity writes every attribute; later ones only fill what it still lacks.
  // With `layerSeparately` the level is left to transferLayer.
  static bool transferAttributes(IGES_EntityTag* tag, const KORMIdentifier& item, KORMAttributeExporter* source,
                                 bool layerSeparately);
  static bool transferAttributes(const iges_entityHandle& entity, const KORMIdentifier& item,
                                 KORMAttributeExporter* source, bool layerSeparately);
  static bool transferLayer(IGES_EntityTag* tag, void* nativeObject, KORMAttributeExporter* source);
  static bool transferLayer(const iges_entityHandle& entity, void* nativeObject, KORMAttributeExporter* source);

  static bool setLayer(IGES_EntityTag* tag, const int& level);
  static bool setLabel(IGES_EntityTag* tag, const char* label);
  static bool setThickness(IGES_EntityTag* tag, const int& weight);
  static bool setShow(IGES_EntityTag* tag, bool shown);
  static bool setColor(IGES_EntityTag* tag, const KORMRGBColor& color);

  // The one definition of each named colour, shared by all translations of the process.
  static KORMHashMap<std::string_view, iges_color_314Handle> IGES_colorMap;
};

namespace kriges {

// The transfers that the settings ask for, from one source.
class AttributeTransfer {
 public:
  // Transfers nothing.
  AttributeTransfer() = default;
  // Without a source nothing is transferred.
  AttributeTransfer(KORMExportRepresentation* source, const WriteSettings& settings);

  KORMAttributeExporter* exporter() const { return exporter_; }

  // `target` is a tag pointer or an entity handle.
  template <class Target>
  void with_layer(const Target& target, const KORMIdentifier& item) const {
    if (attributes_) KORMIgesAttribImporter::transferAttributes(target, item, exporter_, layers_);
    layer_only(target, item.GetNativeObject());
  }
  template <class Target>
  void layer_only(const Target& target, void* native_object) const {
    if (layers_) KORMIgesAttribImporter::transferLayer(target, native_object, exporter_);
  }
  // For trimming curves, whose level travels with their other attributes whatever the layer option says.
  template <class Target>
  void attributes_only(const Target& target, const KORMIdentifier& item) const {
    if (attributes_) KORMIgesAttribImporter::transferAttributes(target, item, exporter_, false);
  }

 private:
  KORMAttributeExporter* exporter_ = nullptr;
  bool attributes_ = false;
  bool layers_ = false;
};

}  // namespace kriges
