/*
 * Maps a reasoning item and the two kinds of text inside it to JSON keys. The summary and the
 * content are separate lists with separate element types, so each element type has its own table.
 */
#include "ai/model/responses/output/items/ReasoningItem.h"

namespace quorvo::QuorvoAIAPI::Responses {

using ReasoningItem = Output::ReasoningItem;

constinit const json::Fields<ReasoningItem> ReasoningItem::codingKeys = {
    typeTag<ReasoningItem>(),
    field<&ReasoningItem::id>("id"),
    field<&ReasoningItem::summary>("summary"),
    field<&ReasoningItem::content>("content"),
    field<&ReasoningItem::encryptedContent>("encrypted_content"),
    field<&ReasoningItem::status>("status"),
};

// The text entry stands before the type tag, the reverse of the item's own table above; the order
// of entries is part of the mapping.
constinit const json::Fields<ReasoningItem::SummaryTextContent>
    ReasoningItem::SummaryTextContent::codingKeys = {
        field<&SummaryTextContent::text>("text"),
        typeTag<SummaryTextContent>(),
};

constinit const json::Fields<ReasoningItem::ReasoningTextContent>
    ReasoningItem::ReasoningTextContent::codingKeys = {
        field<&ReasoningTextContent::text>("text"),
        typeTag<ReasoningTextContent>(),
};

}  // namespace quorvo::QuorvoAIAPI::Responses
