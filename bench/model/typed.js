'use strict';

// What a typed result costs in JavaScript: classes that mirror the decoded types of ai/model field for field,
// each read from `JSON.parse`'s objects with the checks that ours makes. Every field of those types is read, the
// absent ones too. Kinds of a union that the documents of documents.js do not hold are kept as `Unsupported`.

function fail(what, value) {
  throw new TypeError(`Expected ${what}, found ${JSON.stringify(value)?.slice(0, 40)}.`);
}

const string = (value) => (typeof value === 'string' ? value : fail('a string', value));
const integer = (value) => (Number.isSafeInteger(value) ? value : fail('an integer', value));
const number = (value) => (typeof value === 'number' ? value : fail('a number', value));
const boolean = (value) => (typeof value === 'boolean' ? value : fail('a Boolean', value));
const date = (value) => new Date(number(value) * 1000);
const list = (read) => (value) => (Array.isArray(value) ? value.map(read) : fail('a list', value));
const object = (value) =>
  typeof value === 'object' && value !== null && !Array.isArray(value) ? value : fail('an object', value);
const optional = (value, read) => (value === undefined || value === null ? null : read(value));
const mapOf = (read) => (value) => new Map(Object.entries(object(value)).map(([key, each]) => [key, read(each)]));

/** An enumeration whose unknown spellings read as 'unsupported'. */
function closedEnum(...spellings) {
  const known = new Set(spellings);
  return (value) => (known.has(string(value)) ? value : 'unsupported');
}

/** An enumeration that refuses unknown spellings. */
function strictEnum(...spellings) {
  const known = new Set(spellings);
  return (value) => (known.has(string(value)) ? value : fail(spellings.join(' or '), value));
}

/** The reader of a class, which takes the checked object. */
const reader = (Kind) => (value) => new Kind(object(value));

/** A union by its `type`: a class for each kind, and `Unsupported` for any other. */
function union(kinds) {
  const known = new Map(Object.entries(kinds));
  return (value) => {
    const Kind = known.get(string(object(value).type)) ?? Unsupported;
    return new Kind(value);
  };
}

class Unsupported {
  constructor(o) {
    this.type = o.type;
    this.object = o;
  }
}

class LogProbability {
  constructor(o) {
    this.bytes = Uint8Array.from(integers(o.bytes));
    this.logprob = number(o.logprob);
    this.token = string(o.token);
  }
}

class LogProbabilities extends LogProbability {
  constructor(o) {
    super(o);
    this.topLogprobs = topLogprobs(o.top_logprobs);
  }
}


class URLCitation {
  constructor(o) {
    this.url = new URL(string(o.url));
    this.title = string(o.title);
    this.startIndex = integer(o.start_index);
    this.endIndex = integer(o.end_index);
  }
}

class OutputText {
  constructor(o) {
    this.text = string(o.text);
    this.annotations = annotations(o.annotations);
    this.logprobs = optional(o.logprobs, logprobs);
  }
}

class Refusal {
  constructor(o) {
    this.refusal = string(o.refusal);
  }
}

class OutputMessage {
  constructor(o) {
    this.id = string(o.id);
    this.content = messageContent(o.content);
    this.role = role(o.role);
    this.status = messageStatus(o.status);
  }
}

class FunctionCall {
  constructor(o) {
    this.name = string(o.name);
    this.arguments = string(o.arguments);
    this.callID = string(o.call_id);
    this.id = optional(o.id, string);
    this.status = optional(o.status, itemStatus);
  }
}

class ReasoningText {
  constructor(o) {
    this.text = string(o.text);
  }
}

class ReasoningItem {
  constructor(o) {
    this.id = string(o.id);
    this.summary = reasoningTexts(o.summary);
    this.content = optional(o.content, reasoningTexts);
    this.encryptedContent = optional(o.encrypted_content, string);
    this.status = optional(o.status, itemStatus);
  }
}

class FunctionTool {
  constructor(o) {
    this.name = string(o.name);
    this.parameters = object(o.parameters);
    this.strict = boolean(o.strict);
    this.description = optional(o.description, string);
  }
}

class Text {
  constructor(o) {
    this.format = optional(o.format, textFormat);
    this.verbosity = optional(o.verbosity, verbosity);
  }
}

class CachedTokenDetails {
  constructor(o) {
    this.cachedTokens = integer(o.cached_tokens);
  }
}

class ReasoningTokenDetails {
  constructor(o) {
    this.reasoningTokens = integer(o.reasoning_tokens);
  }
}

class Usage {
  constructor(o) {
    this.totalTokens = integer(o.total_tokens);
    this.inputTokens = integer(o.input_tokens);
    this.inputTokensDetails = optional(o.input_tokens_details, reader(CachedTokenDetails));
    this.outputTokens = integer(o.output_tokens);
    this.outputTokensDetails = optional(o.output_tokens_details, reader(ReasoningTokenDetails));
  }
}

class Conversation {
  constructor(o) {
    this.id = string(o.id);
  }
}

class IncompleteDetails {
  constructor(o) {
    this.reason = optional(o.reason, string);
  }
}

class Reasoning {
  constructor(o) {
    this.effort = optional(o.effort, effort);
    this.summary = optional(o.summary, reasoningSummary);
  }
}

class Prompt {
  constructor(o) {
    this.id = string(o.id);
    this.version = optional(o.version, string);
    this.variables = optional(o.variables, promptVariables);
  }
}

class ResponseError {
  constructor(o) {
    this.code = string(o.code);
    this.message = string(o.message);
  }
}


class Response {
  constructor(o) {
    this.id = string(o.id);
    this.model = string(o.model);
    this.status = status(o.status);
    this.conversation = optional(o.conversation, reader(Conversation));
    this.createdAt = date(o.created_at);
    this.completedAt = optional(o.completed_at, date);
    this.incompleteDetails = optional(o.incomplete_details, incompleteDetails);
    this.instructions = optional(o.instructions, instructions);
    this.output = optional(o.output, output);
    this.toolChoice = optional(o.tool_choice, toolChoice);
    this.tools = optional(o.tools, tools);
    this.usage = optional(o.usage, usage);
    this.maxOutputTokens = optional(o.max_output_tokens, integer);
    this.maxToolCalls = optional(o.max_tool_calls, integer);
    this.parallelToolCalls = boolean(o.parallel_tool_calls);
    this.previousResponseID = optional(o.previous_response_id, string);
    this.prompt = optional(o.prompt, prompt);
    this.promptCacheKey = optional(o.prompt_cache_key, string);
    this.promptCacheRetention = optional(o.prompt_cache_retention, string);
    this.reasoning = optional(o.reasoning, reasoning);
    this.serviceTier = optional(o.service_tier, serviceTier);
    this.temperature = optional(o.temperature, number);
    this.text = optional(o.text, text);
    this.logprobs = optional(o.logprobs, integer);
    this.topP = optional(o.top_p, number);
    this.truncation = optional(o.truncation, truncation);
    this.metadata = optional(o.metadata, metadata);
    this.error = optional(o.error, responseError);
    this.background = optional(o.background, boolean);
  }
}

class OutputTextDelta {
  constructor(o) {
    this.itemID = string(o.item_id);
    this.outputIndex = optional(o.output_index, integer);
    this.contentIndex = optional(o.content_index, integer);
    this.delta = string(o.delta);
    this.sequenceNumber = optional(o.sequence_number, integer);
    this.logprobs = optional(o.logprobs, logprobs);
  }
}

class ImageTokenDetails {
  constructor(o) {
    this.imageTokens = integer(o.image_tokens);
    this.textTokens = integer(o.text_tokens);
  }
}

class ImageUsage {
  constructor(o) {
    this.inputTokens = integer(o.input_tokens);
    this.inputTokensDetails = imageTokenDetails(o.input_tokens_details);
    this.outputTokens = integer(o.output_tokens);
    this.totalTokens = integer(o.total_tokens);
    this.outputTokensDetails = optional(o.output_tokens_details, imageTokenDetails);
  }
}

class Image {
  constructor(o) {
    this.data = optional(o.b64_json, (text) => Buffer.from(string(text), 'base64'));
    this.revisedPrompt = optional(o.revised_prompt, string);
    this.url = optional(o.url, string);
  }
}

class ImageResponse {
  constructor(o) {
    this.created = date(o.created);
    this.background = optional(o.background, background);
    this.data = optional(o.data, images);
    this.outputFormat = optional(o.output_format, outputFormat);
    this.quality = optional(o.quality, quality);
    this.size = optional(o.size, size);
    this.usage = optional(o.usage, imageUsage);
  }
}

class TextFormat {}

// The readers of the members, made once.
const itemStatus = strictEnum('in_progress', 'completed', 'incomplete');
const messageStatus = closedEnum('in_progress', 'completed', 'incomplete');
const role = closedEnum('user', 'assistant', 'system', 'developer');
const status = closedEnum('queued', 'in_progress', 'incomplete', 'completed', 'cancelled', 'failed');
const integers = list(integer);
const logprobs = list(reader(LogProbabilities));
const topLogprobs = list(reader(LogProbability));
const annotations = list(union({ url_citation: URLCitation }));
const messageContent = list(union({ output_text: OutputText, refusal: Refusal }));
const reasoningTexts = list(reader(ReasoningText));
const textFormat = union({ text: TextFormat });
const verbosity = closedEnum('low', 'medium', 'high');
const effort = closedEnum('none', 'minimal', 'low', 'medium', 'high', 'xhigh');
const reasoningSummary = closedEnum('auto', 'concise', 'detailed');
const incompleteDetails = reader(IncompleteDetails);
const inputItems = list(union({}));
const instructions = (value) => (typeof value === 'string' ? value : inputItems(value));
const output = list(union({ message: OutputMessage, function_call: FunctionCall, reasoning: ReasoningItem }));
const toolChoiceOption = closedEnum('none', 'auto', 'required');
const toolChoice = (value) => (typeof value === 'string' ? toolChoiceOption(value) : new Unsupported(object(value)));
const tools = list(union({ function: FunctionTool }));
const usage = reader(Usage);
const promptVariables = mapOf((value) => (typeof value === 'string' ? value : new Unsupported(object(value))));
const prompt = reader(Prompt);
const reasoning = reader(Reasoning);
const serviceTier = closedEnum('auto', 'default', 'flex', 'priority');
const text = reader(Text);
const truncation = closedEnum('auto', 'disabled');
const metadata = mapOf(string);
const responseError = reader(ResponseError);
const event = union({ 'response.output_text.delta': OutputTextDelta });
const imageTokenDetails = reader(ImageTokenDetails);
const imageUsage = reader(ImageUsage);
const images = list(reader(Image));
const background = closedEnum('auto', 'opaque', 'transparent');
const outputFormat = closedEnum('png', 'jpeg', 'webp');
const quality = closedEnum('auto', 'low', 'medium', 'high', 'hd', 'standard');
const size = closedEnum('auto', '1024x1024', '1024x1536', '1536x1024', '256x256', '512x512', '1024x1792', '1792x1024');

/** The decoders of the documents that ModelBench.cpp decodes, by the same names. */
module.exports = {
  image: (document) => new ImageResponse(object(JSON.parse(document))),
  response: (document) => new Response(object(JSON.parse(document))),
  event: (document) => event(JSON.parse(document)),
};
