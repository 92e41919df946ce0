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

/** A union by its `type`: a class for each kind, and `Unsupported` for any other. */
function union(kinds) {
  return (value) => {
    const Kind = kinds[string(object(value).type)] ?? Unsupported;
    return new Kind(value);
  };
}

class Unsupported {
  constructor(o) {
    this.type = o.type;
    this.object = o;
  }
}

const itemStatus = strictEnum('in_progress', 'completed', 'incomplete');
const messageStatus = closedEnum('in_progress', 'completed', 'incomplete');
const role = closedEnum('user', 'assistant', 'system', 'developer');
const status = closedEnum('queued', 'in_progress', 'incomplete', 'completed', 'cancelled', 'failed');

class LogProbability {
  constructor(o) {
    this.bytes = Uint8Array.from(list(integer)(o.bytes));
    this.logprob = number(o.logprob);
    this.token = string(o.token);
  }
}

class LogProbabilities extends LogProbability {
  constructor(o) {
    super(o);
    this.topLogprobs = list((each) => new LogProbability(each))(o.top_logprobs);
  }
}

const logprobs = list((each) => new LogProbabilities(each));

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
    this.annotations = list(union({ url_citation: URLCitation }))(o.annotations);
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
    this.content = list(union({ output_text: OutputText, refusal: Refusal }))(o.content);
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
    this.summary = list((each) => new ReasoningText(each))(o.summary);
    this.content = optional(o.content, list((each) => new ReasoningText(each)));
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
    this.format = optional(o.format, union({ text: class TextFormat {} }));
    this.verbosity = optional(o.verbosity, closedEnum('low', 'medium', 'high'));
  }
}

class TokenDetails {
  constructor(o, name) {
    this[name] = integer(o[name]);
  }
}

class Usage {
  constructor(o) {
    this.totalTokens = integer(o.total_tokens);
    this.inputTokens = integer(o.input_tokens);
    this.inputTokensDetails = optional(o.input_tokens_details, (each) => new TokenDetails(each, 'cached_tokens'));
    this.outputTokens = integer(o.output_tokens);
    this.outputTokensDetails = optional(
      o.output_tokens_details,
      (each) => new TokenDetails(each, 'reasoning_tokens'),
    );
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
    this.effort = optional(o.effort, closedEnum('none', 'minimal', 'low', 'medium', 'high', 'xhigh'));
    this.summary = optional(o.summary, closedEnum('auto', 'concise', 'detailed'));
  }
}

class Prompt {
  constructor(o) {
    this.id = string(o.id);
    this.version = optional(o.version, string);
    this.variables = optional(
      o.variables,
      mapOf((value) => (typeof value === 'string' ? value : new Unsupported(object(value)))),
    );
  }
}

class ResponseError {
  constructor(o) {
    this.code = string(o.code);
    this.message = string(o.message);
  }
}

const toolChoice = (value) =>
  typeof value === 'string' ? closedEnum('none', 'auto', 'required')(value) : new Unsupported(object(value));
const instructions = (value) => (typeof value === 'string' ? value : list(union({}))(value));

class Response {
  constructor(o) {
    this.id = string(o.id);
    this.model = string(o.model);
    this.status = status(o.status);
    this.conversation = optional(o.conversation, (each) => new Conversation(each));
    this.createdAt = date(o.created_at);
    this.completedAt = optional(o.completed_at, date);
    this.incompleteDetails = optional(o.incomplete_details, (each) => new IncompleteDetails(each));
    this.instructions = optional(o.instructions, instructions);
    this.output = optional(
      o.output,
      list(union({ message: OutputMessage, function_call: FunctionCall, reasoning: ReasoningItem })),
    );
    this.toolChoice = optional(o.tool_choice, toolChoice);
    this.tools = optional(o.tools, list(union({ function: FunctionTool })));
    this.usage = optional(o.usage, (each) => new Usage(each));
    this.maxOutputTokens = optional(o.max_output_tokens, integer);
    this.maxToolCalls = optional(o.max_tool_calls, integer);
    this.parallelToolCalls = boolean(o.parallel_tool_calls);
    this.previousResponseID = optional(o.previous_response_id, string);
    this.prompt = optional(o.prompt, (each) => new Prompt(each));
    this.promptCacheKey = optional(o.prompt_cache_key, string);
    this.promptCacheRetention = optional(o.prompt_cache_retention, string);
    this.reasoning = optional(o.reasoning, (each) => new Reasoning(each));
    this.serviceTier = optional(o.service_tier, closedEnum('auto', 'default', 'flex', 'priority'));
    this.temperature = optional(o.temperature, number);
    this.text = optional(o.text, (each) => new Text(each));
    this.logprobs = optional(o.logprobs, integer);
    this.topP = optional(o.top_p, number);
    this.truncation = optional(o.truncation, closedEnum('auto', 'disabled'));
    this.metadata = optional(o.metadata, mapOf(string));
    this.error = optional(o.error, (each) => new ResponseError(each));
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
    this.inputTokensDetails = new ImageTokenDetails(object(o.input_tokens_details));
    this.outputTokens = integer(o.output_tokens);
    this.totalTokens = integer(o.total_tokens);
    this.outputTokensDetails = optional(o.output_tokens_details, (each) => new ImageTokenDetails(each));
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
    this.background = optional(o.background, closedEnum('auto', 'opaque', 'transparent'));
    this.data = optional(o.data, list((each) => new Image(each)));
    this.outputFormat = optional(o.output_format, closedEnum('png', 'jpeg', 'webp'));
    this.quality = optional(o.quality, closedEnum('auto', 'low', 'medium', 'high', 'hd', 'standard'));
    this.size = optional(
      o.size,
      closedEnum('auto', '1024x1024', '1024x1536', '1536x1024', '256x256', '512x512', '1024x1792', '1792x1024'),
    );
    this.usage = optional(o.usage, (each) => new ImageUsage(each));
  }
}

/** The decoders of the documents that ModelBench.cpp decodes, by the same names. */
module.exports = {
  image: (text) => new ImageResponse(object(JSON.parse(text))),
  response: (text) => new Response(object(JSON.parse(text))),
  event: (text) => union({ 'response.output_text.delta': OutputTextDelta })(JSON.parse(text)),
};
