/*
 * Lists the extra response data that a request can name, ties each entry to its dotted path
 * string, and wraps the list in an open enum.
 */
#pragma once

#include "ai/model/core/RawString.h"

namespace quorvo::QuorvoAIAPI::Responses {

namespace detail {

// Has no "unsupported" enumerator, unlike the case lists given to ClosedEnum.
struct IncludeCases {
  enum Case {
    webSearchCallSources,
    codeInterpreterCallOutputs,
    computerCallOutputs,
    fileSearchCallResults,
    messageInputImageURLs,
    messageOutputTextLogprobs,
    reasoningEncryptedContent,
    webSearchCallResults
  };
  // The names do not follow the paths word for word: computerCallOutputs stands for
  // "computer_call_output.output.image_url". A new case needs its own row here to have a string.
  static constexpr Spelling<Case> spellings[] = {
      {webSearchCallSources, "web_search_call.action.sources"},
      {codeInterpreterCallOutputs, "code_interpreter_call.outputs"},
      {computerCallOutputs, "computer_call_output.output.image_url"},
      {fileSearchCallResults, "file_search_call.results"},
      {messageInputImageURLs, "message.input_image.image_url"},
      {messageOutputTextLogprobs, "message.output_text.logprobs"},
      {reasoningEncryptedContent, "reasoning.encrypted_content"},
      {webSearchCallResults, "web_search_call.results"},
  };
};

}  // namespace detail

/// The path of data that a response carries only when asked to.
using Include = OpenEnum<detail::IncludeCases>;

}  // namespace quorvo::QuorvoAIAPI::Responses
