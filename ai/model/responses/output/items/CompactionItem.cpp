/*
 * Ties a compaction item to its JSON keys; the encrypted content is mapped as plain text, with no
 * step that decrypts it.
 */
#include "ai/model/responses/output/items/CompactionItem.h"

namespace quorvo::QuorvoAIAPI::Responses {

constinit const json::Fields<Output::CompactionItem> Output::CompactionItem::codingKeys = {
    typeTag<CompactionItem>(),
    field<&CompactionItem::id>("id"),
    field<&CompactionItem::encryptedContent>("encrypted_content"),
    field<&CompactionItem::createdBy>("created_by"),
};

}  // namespace quorvo::QuorvoAIAPI::Responses
