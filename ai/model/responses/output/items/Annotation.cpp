#include "ai/model/responses/output/items/Annotation.h"

namespace quorvo::QuorvoAIAPI::Responses {

using detail::Annotation;

namespace {

std::optional<URL> withHost(std::optional<URL> url) {
  return url && !url->host().empty() ? std::move(url) : std::nullopt;
}

/// Addresses on the web hold characters that a URL may not, such as "|" or "[". They are escaped, since
/// refusing one would lose the whole response. Escaping leaves a valid URL as it is, so most, which are
/// valid, are spared it.
void readCitedURL(const json::Decoder& in, Annotation::URLCitation& citation) {
  const std::string_view text = in.string();
  std::optional<URL> url = withHost(URL::parse(text));
  if (!url) url = withHost(URL::parseEscaping(text));
  citation.url = url ? std::move(*url) : in.as<URL>();
}

}  // namespace

Annotation Annotation::decode(const json::Decoder& in) {
  return oneOf<FileCitation, URLCitation, ContainerFileCitation, FilePath>(in);
}

constinit const json::Fields<Annotation::FileCitation> Annotation::FileCitation::codingKeys = {
    typeTag<FileCitation>(),
    field<&FileCitation::fileID>("file_id"),
    field<&FileCitation::filename>("filename"),
    field<&FileCitation::index>("index"),
};

constinit const json::Fields<Annotation::URLCitation> Annotation::URLCitation::codingKeys = {
    typeTag<URLCitation>(),
    {.key = "url", .isRequired = true, .read = readCitedURL},
    encodeOnly<&URLCitation::url>("url"),
    field<&URLCitation::title>("title"),
    field<&URLCitation::startIndex>("start_index"),
    field<&URLCitation::endIndex>("end_index"),
};

constinit const json::Fields<Annotation::ContainerFileCitation>
    Annotation::ContainerFileCitation::codingKeys = {
        typeTag<ContainerFileCitation>(),
        field<&ContainerFileCitation::containerID>("container_id"),
        field<&ContainerFileCitation::fileID>("file_id"),
        field<&ContainerFileCitation::filename>("filename"),
        field<&ContainerFileCitation::startIndex>("start_index"),
        field<&ContainerFileCitation::endIndex>("end_index"),
};

constinit const json::Fields<Annotation::FilePath> Annotation::FilePath::codingKeys = {
    typeTag<FilePath>(),
    field<&FilePath::fileID>("file_id"),
    field<&FilePath::index>("index"),
};

}  // namespace quorvo::QuorvoAIAPI::Responses
