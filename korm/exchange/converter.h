#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "korm/base/export.h"
#include "korm/exchange/document.h"

// The formats that the host has plug-ins for.
class KORM_API KORMDocumentFactory {
 public:
  // A plug-in's entry point that makes a document.
  using Create = int (*)(KORMDocument** document);

  void RegisterFormat(const KORMString& type, Create reader, Create writer);

  // Both answer NotSupported for a format that nobody registered. `context` may be null.
  KORIResult CreateReaderDocument(const KORMString& type, KORMConverter* context, KORMDocumentHandle& document) const;
  // A writer document.
  KORIResult CreateDocument(const KORMString& type, KORMConverter* context, KORMDocumentHandle& document) const;

 private:
  struct Format {
    KORMString type;
    Create reader, writer;
  };

  KORIResult create(const KORMString& type, Create Format::*entry_point, KORMConverter* context,
                    KORMDocumentHandle& document) const;

  std::vector<Format> formats_;
};

// The context of one translation: what its documents and representations can learn of each other.
class KORM_API KORMConverter : public KORMReferenceCount {
 public:
  // A stacked translation names the one that it runs in, which outlives it.
  explicit KORMConverter(const KORMDocumentFactory& factory, KORMConverter* parent = nullptr)
      : factory_(&factory), parent_(parent) {}

  const KORMDocumentFactory* GetDocumentFactory() const noexcept { return factory_; }
  KORMConverter* GetParent() const noexcept { return parent_; }

  // Null outside a translation.
  KORMDocument* GetInputDocument() const noexcept { return input_; }
  KORMDocument* GetOutputDocument() const noexcept { return output_; }
  void SetDocuments(KORMDocument* input, KORMDocument* output) noexcept;

  // An option for both documents. A stacked translation also sees those of its parent.
  KORIResult AddUserOption(std::string_view name, const KORMValue& value);
  KORMOption* FindUserOption(std::string_view name);

 private:
  const KORMDocumentFactory* factory_;
  KORMConverter* parent_;
  KORMDocument* input_ = nullptr;
  KORMDocument* output_ = nullptr;
  KORMOptions options_;
};

using KORMConverterHandle = Handle<KORMConverter>;

// One side of a translation: a document, or what the converter needs to make one.
class KORM_API KORIDocument {
 public:
  KORIDocument() = default;
  explicit KORIDocument(KORMDocumentHandle document) : document_(std::move(document)) {}

  void SetType(const KORMString& type) { type_ = type; }
  // A target without a file is translated into but not saved.
  void SetFileHandle(KORMFileHandle file) { file_ = std::move(file); }
  // A target without a unit gets its own default.
  void SetUnit(KORMUnit unit) noexcept { unit_ = unit; }
  KORMOptions& GetOptions() noexcept { return options_; }

  KORMDocument* GetDocument() const noexcept { return document_; }
  KORMDocumentHandle DetachDocument() noexcept { return std::exchange(document_, {}); }

 private:
  friend class KORIConverter;

  KORMString type_;
  KORMFileHandle file_;
  std::optional<KORMUnit> unit_;
  KORMOptions options_;
  KORMDocumentHandle document_;
};

// Runs translations in a context.
class KORM_API KORIConverter {
 public:
  // The step that gave a translation its result, for the host's messages.
  enum class Step { Read, Import, Save };

  explicit KORIConverter(KORMConverterHandle context) : context_(std::move(context)) {}

  // Reads `source`, imports all that it serves into `target` and saves that. Both keep their documents afterwards.
  // A stacked translation takes bodies alone, from a source that is already filled.
  KORIResult Convert(KORIDocument& source, KORIDocument& target);

  Step GetLastStep() const noexcept { return step_; }
  // What the importers of the last translation made.
  const KORMDefaultImporterSummary& GetSummary() const noexcept { return summary_; }

 private:
  class Translation;

  KORMConverterHandle context_;
  Step step_ = Step::Read;
  KORMDefaultImporterSummary summary_;
};
