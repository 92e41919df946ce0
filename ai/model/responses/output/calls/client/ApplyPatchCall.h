#pragma once

#include "ai/model/responses/output/calls/ToolCall.h"

namespace quorvo::QuorvoAIAPI::Responses {

namespace detail {

struct PatchOperationTypeCases {
  enum Case { createFile, deleteFile, updateFile, unsupported };
  static constexpr Spelling<Case> spellings[] = {
      {createFile, "create_file"},
      {deleteFile, "delete_file"},
      {updateFile, "update_file"},
  };
};

}  // namespace detail

/// Asks the caller to change one file. The path is the model's word: nothing here checks it.
struct Output::ToolCall::ApplyPatch {
  /// `CreateFile`, `DeleteFile`, `UpdateFile` or `Unsupported`.
  struct Operation : TaggedUnion<ClosedEnum<detail::PatchOperationTypeCases>> {
    using OperationType = Kind;

    struct CreateFile {
      static constexpr OperationType type = OperationType::createFile;
      std::string path;
      std::string diff;

      static const json::Fields<CreateFile> codingKeys;
    };

    struct DeleteFile {
      static constexpr OperationType type = OperationType::deleteFile;
      std::string path;

      static const json::Fields<DeleteFile> codingKeys;
    };

    struct UpdateFile {
      static constexpr OperationType type = OperationType::updateFile;
      std::string path;
      std::string diff;

      static const json::Fields<UpdateFile> codingKeys;
    };

    using TaggedUnion::TaggedUnion;
    static Operation decode(const json::Decoder& in);
  };

  struct StatusCases {
    enum Case { inProgress, completed };
    static constexpr Spelling<Case> spellings[] = {
        {inProgress, "in_progress"},
        {completed, "completed"},
    };
  };
  using Status = StrictEnum<StatusCases>;

  static constexpr ToolCallType type = ToolCallType::applyPatch;
  Operation operation;
  std::string callID;
  Status status;
  std::optional<std::string> id;

  static const json::Fields<ApplyPatch> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Responses

namespace quorvo {

template <class T>
concept ApplyPatchOperationProtocol =
    QuorvoAIAPI::Item<T, QuorvoAIAPI::Responses::Output::ToolCall::ApplyPatch::Operation::OperationType>;

}  // namespace quorvo
