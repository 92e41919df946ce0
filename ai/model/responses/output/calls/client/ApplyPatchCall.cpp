#include "ai/model/responses/output/calls/client/ApplyPatchCall.h"

namespace quorvo::QuorvoAIAPI::Responses {

using ApplyPatch = Output::ToolCall::ApplyPatch;
using Operation = ApplyPatch::Operation;

constinit const json::Fields<ApplyPatch> ApplyPatch::codingKeys = {
    typeTag<ApplyPatch>(),
    decodeOnly<&ApplyPatch::operation>("operation"),
    field<&ApplyPatch::callID>("call_id"),
    encodeOnly<&ApplyPatch::operation>("operation"),
    field<&ApplyPatch::status>("status"),
    field<&ApplyPatch::id>("id"),
};

Operation Operation::decode(const json::Decoder& in) { return oneOf<CreateFile, DeleteFile, UpdateFile>(in); }

constinit const json::Fields<Operation::CreateFile> Operation::CreateFile::codingKeys = {
    field<&CreateFile::path>("path"),
    field<&CreateFile::diff>("diff"),
    typeTag<CreateFile>(),
};

constinit const json::Fields<Operation::DeleteFile> Operation::DeleteFile::codingKeys = {
    field<&DeleteFile::path>("path"),
    typeTag<DeleteFile>(),
};

constinit const json::Fields<Operation::UpdateFile> Operation::UpdateFile::codingKeys = {
    decodeOnly<&UpdateFile::diff>("diff"),
    field<&UpdateFile::path>("path"),
    encodeOnly<&UpdateFile::diff>("diff"),
    typeTag<UpdateFile>(),
};

}  // namespace quorvo::QuorvoAIAPI::Responses
