#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/export.h"
#include "korm/base/progress.h"
#include "korm/exchange/identifier.h"
#include "topology/bodies/handles.h"
#include "writing/attribute_importer.h"
#include "writing/write_settings.h"

class Gk_ImportContext;
class KORMBRepExporter;

namespace kriges {

class KnownFormats;

// The names of the two formats, with which every question to the import machine is asked.
class Formats {
 public:
  // Both are empty without a context.
  explicit Formats(const Gk_ImportContext* context);
  Formats(const Formats&) = delete;
  Formats& operator=(const Formats&) = delete;

  using Decision = bool(std::string_view, std::string_view);
  bool ask(Decision& decision) const;
  Gk_ObsWraper observer_of(std::string_view kind) const;

 private:
  std::string own_target_, own_source_;
  std::string_view target_, source_;  // the known ones, or the own ones
  const KnownFormats* known_ = nullptr;
};

// While it lives, the formats of `context` are known, and not asked of its two documents again at every body; nor
// are the observers found, once found, looked for again.
class KnownFormats {
 public:
  explicit KnownFormats(const Gk_ImportContext* context);
  KnownFormats(const KnownFormats&) = delete;
  KnownFormats& operator=(const KnownFormats&) = delete;
  ~KnownFormats();

 private:
  friend class Formats;

  const Gk_ImportContext* context_;
  Formats formats_;
  const KnownFormats* outer_;  // Of the translation that this one runs inside.
  // Observables are never removed, so one found stays valid.
  mutable std::vector<std::pair<std::string, Gk_ObsWraper>> observers_;
  // The options stay as they are while an import runs, so its decisions are made once, not at every body.
  mutable std::vector<std::pair<Formats::Decision*, bool>> answers_;
};

// What the creators of solids, sheets, wires and points share. Each fills one body tag from one source body, with the
// settings of the translation that makes it.
class KRIGES_API Creator {
 public:
  // Either may be null.
  Creator(KORMBRepExporter* source, const Gk_ImportContext* context, const WriteSettings& settings);
  Creator(IGES_BodyTagHandle body, const WriteSettings& settings) : body_(std::move(body)), settings_(settings) {}
  // The interface fixes these two, which leave no room for the settings of a translation: they take the options as
  // they stand.
  Creator(KORMBRepExporter* source, const Gk_ImportContext* context);
  explicit Creator(IGES_BodyTagHandle body);

  IGES_BodyTagHandle getBodyTag() const { return body_; }
  const AttributeTransfer& attributes() const { return attributes_; }
  // Tells the observer of `kind` that the body tag stands for `source_body`, and gives it that body's attributes.
  void adopt(const KORMIdentifier& source_body, std::string_view kind) const;

 protected:
  IGES_BodyTagHandle body_;
  KORMBRepExporter* source_ = nullptr;
  const Gk_ImportContext* context_ = nullptr;
  AttributeTransfer attributes_;
  WriteSettings settings_;
};

// An edge's curve, running from its start to its end; empty when none can be written.
iges_curveHandle write_edge_curve(KORMBRepExporter& source, const KORMIdentifier& edge, const WriteSettings& settings);

}  // namespace kriges
