/*
 * Makes documents of registered formats and looks up a translation's options. Reader and writer
 * documents come from one shared routine, which is told by a member pointer which entry point of
 * the format to call. Options are searched from the innermost converter outwards.
 */
#include "korm/exchange/converter.h"

#include <algorithm>

void KORMDocumentFactory::RegisterFormat(const KORMString& type, Create reader, Create writer) {
  formats_.push_back({type, reader, writer});
}

KORIResult KORMDocumentFactory::CreateReaderDocument(const KORMString& type, KORMConverter* context,
                                                     KORMDocumentHandle& document) const {
  return create(type, &Format::reader, context, document);
}

KORIResult KORMDocumentFactory::CreateDocument(const KORMString& type, KORMConverter* context,
                                               KORMDocumentHandle& document) const {
  return create(type, &Format::writer, context, document);
}

KORIResult KORMDocumentFactory::create(const KORMString& type, Create Format::*entry_point, KORMConverter* context,
                                       KORMDocumentHandle& document) const {
  const auto format = std::find_if(formats_.begin(), formats_.end(), [&](const Format& f) { return f.type == type; });
  // The first registration of a type wins. A format registered with a null reader or writer gives
  // the same answer for that side as an unknown format.
  if (format == formats_.end() || !((*format).*entry_point)) return KORIResult::NotSupported;

  KORMDocument* made = nullptr;
  const KORIResult result = ((*format).*entry_point)(&made);
  // Assigned before the result is tested, so even a failed call replaces what the caller's handle
  // held.
  document = made;
  if (result.IsFailure()) return result;
  return made ? made->SetTranslationContext(context) : KORIResult(KORIResult::Unexpected);
}

void KORMConverter::SetDocuments(KORMDocument* input, KORMDocument* output) noexcept {
  input_ = input;
  output_ = output;
}

KORIResult KORMConverter::AddUserOption(std::string_view name, const KORMValue& value) {
  options_.AddOption(name, value);
  return KORIResult::Ok;
}

KORMOption* KORMConverter::FindUserOption(std::string_view name) {
  KORMOption* option = options_.GetOption(name);
  // A converter's own option hides one of the same name in its parent. Null comes back only after
  // the outermost converter has been asked too.
  return option || !parent_ ? option : parent_->FindUserOption(name);
}
