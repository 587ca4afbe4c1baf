#pragma once

#include <string>
#include <utility>
#include <vector>

#include "document/document_tag.h"
#include "korm/base/events.h"
#include "korm/exchange/converter.h"
#include "tests/support/iges_fixture.h"

// Drives documents as a host does. The engine must be running.
namespace kriges::test {

// A factory that knows the format "IGES".
const KORMDocumentFactory& iges_factory();

// A reader document over a file on disk. Nothing is read yet.
class ReaderDocument {
 public:
  explicit ReaderDocument(std::string_view text);
  explicit ReaderDocument(const IgesFile& file) : ReaderDocument(file.text()) {}

  IGES_DocumentTag* operator->() const { return document_; }
  IGES_DocumentTag& operator*() const { return *document_; }

 private:
  TempFile file_;
  Handle<IGES_DocumentTag> document_;
};

// A reader document over a file that exists already, and the bodies that it serves, each built.
Handle<IGES_DocumentTag> open_reader(const KORMFilePath& path);
IGES_DocumentTag::Bodies built_bodies(IGES_DocumentTag& document);

struct Translated {
  KORIResult result;
  std::string text;

  // The written entities of one type, in the order of the file.
  std::vector<WrittenEntity> entities(int type) const;
};

// Translates a source document into an IGES file.
Translated translate(KORMDocument& source, const KORMOptions& write_options = {});

// Write options by name, as a test's table of write modes gives them.
using NamedOptions = std::vector<std::pair<const char*, KORMValue>>;
KORMOptions options_of(const NamedOptions& named);

// The warnings fired while this object lives.
class CapturedWarnings {
 public:
  CapturedWarnings();

  std::vector<std::string> texts;

 private:
  KORCEventBus::Listener listener_;
};

}  // namespace kriges::test
