/*
 * Takes the steps of a host for the tests: it registers the format, opens a file as a reader
 * document, builds the bodies in it, and translates a document into IGES text. Translation runs
 * the framework's converter over the one shared factory and returns what was written to a
 * temporary file.
 */
#include "tests/support/documents.h"

#include "plugin/entry_points.h"
#include "topology/bodies/body_tag.h"

namespace kriges::test {

const KORMDocumentFactory& iges_factory() {
  static const KORMDocumentFactory factory = [] {
    KORMDocumentFactory made;
    made.RegisterFormat("IGES", KORMIgesCreateReaderDocument, KORMIgesCreateWriterDocument);
    return made;
  }();
  return factory;
}

ReaderDocument::ReaderDocument(std::string_view text)
    : file_(text), document_(make_handle<IGES_DocumentTag>(/*reader=*/true, /*writer=*/false)) {
  document_->SetFileHandle(make_handle<KORMFile>(file_.path()));
}

Handle<IGES_DocumentTag> open_reader(const KORMFilePath& path) {
  const auto document = make_handle<IGES_DocumentTag>(/*reader=*/true, /*writer=*/false);
  document->SetFileHandle(make_handle<KORMFile>(path));
  return document;
}

IGES_DocumentTag::Bodies built_bodies(IGES_DocumentTag& document) {
  // Each step needs the one before it, and the chain stops at the first failure. The empty list
  // then looks the same as that of a file without bodies.
  if (document.DoLoadHeader().IsFailure() || document.DoLoad().IsFailure() || document.preProcess().IsFailure())
    return {};
  IGES_DocumentTag::Bodies bodies = document.getSolids();
  for (const IGES_BodyTagHandle& body : bodies) body->Preprocess();
  return bodies;
}

std::vector<WrittenEntity> Translated::entities(int type) const {
  std::vector<WrittenEntity> found = parse_entities(text);
  std::erase_if(found, [&](const WrittenEntity& entity) { return entity.type != type; });
  return found;
}

Translated translate(KORMDocument& source, const KORMOptions& write_options) {
  const TempFile output;
  KORIDocument from(&source), to;
  to.SetType("IGES");
  to.SetFileHandle(make_handle<KORMFile>(output.path()));
  to.GetOptions() = write_options;
  const KORIResult result = KORIConverter(make_handle<KORMConverter>(iges_factory())).Convert(from, to);
  // The text is taken before the temporary file goes out of scope, and also when the conversion
  // failed, so look at the result first.
  return {result, output.text()};
}

KORMOptions options_of(const NamedOptions& named) {
  KORMOptions options;
  for (const auto& [name, value] : named) options.AddOption(name, value);
  return options;
}

// The listener holds this object's address, so the object must stay where it is. texts is declared
// before listener_, so it is ready before the first event and outlives the listening.
CapturedWarnings::CapturedWarnings()
    : listener_([this](const KORCEvent& event) {
        if (const auto* warning = event_cast<KORMWarningEvent>(event)) texts.push_back(warning->GetText());
      }) {}

}  // namespace kriges::test
