/*
 * Generates and edits images, each with one request that is answered by one decoded
 * `ImageResponse`. A generation is sent as a JSON body, while an edit is sent as a multipart form
 * because it may carry image files. The service turns streaming off in its own copy of the
 * parameters before it asks the builder for the request.
 */
#include "ai/connector/families/media/ImagesFamily.h"

#include "ai/connector/forms/FormDataBody.h"
#include "ai/connector/frame/BaseRESTWebServiceProtocol.h"
#include "ai/connector/streaming/BaseStreamingWebServiceProtocol.h"

namespace quorvo::QuorvoAIAPI::Images {
namespace {

struct RequestBuilder final : BaseRequestBuilderProtocol, ImagesRequestBuilderProtocol {
  explicit RequestBuilder(URL baseURL) : BaseRequestBuilderProtocol(std::move(baseURL), "ai/v1/images") {}

  platform::URLRequest makeGenerationRequest(const Generation::Parameters& parameters) const override {
    return makeRequest({.method = "POST", .path = {"generations"}, .body = jsonBody(parameters)});
  }

  platform::URLRequest makeEditRequest(const Edit::Parameters& parameters) const override {
    FormDataBody form;
    form.append("model", parameters.model.id);
    form.append("prompt", parameters.prompt);
    // The images share the field name "image" and differ in their file names: a first and second
    // PNG data URL become "image-0.png" and "image-1.png". An image sent as an identifier or a
    // link uses no file name but still takes up a number.
    for (int position = 0; const Edit::InputImage& image : parameters.image)
      form.appendImage("image", image, "image-" + std::to_string(position++));
    form.append("input_fidelity", parameters.inputFidelity);
    // The mask follows the same rules as an input image, so one without any source also throws.
    if (parameters.mask) form.appendImage("mask", *parameters.mask, "mask");
    form.append("background", parameters.background);
    form.append("size", parameters.size);
    form.append("quality", parameters.quality);
    form.append("output_format", parameters.outputFormat);
    form.append("output_compression", parameters.outputCompression);
    form.append("moderation", parameters.moderation);
    form.append("n", parameters.n);
    form.append("partial_images", parameters.partialImages);
    form.append("stream", parameters.stream);
    return makeRequest(form.postedTo("edits"));
  }
};

struct WebService final
    : BaseRESTWebServiceProtocol<ImagesRequestBuilderProtocol, BaseStreamingWebServiceProtocol>,
      ImagesWebServiceProtocol {
  using BaseRESTWebServiceProtocol::BaseRESTWebServiceProtocol;

  Task<ImageResponse> generation(Generation::Parameters parameters, Seconds timeoutInterval) override {
    // The answer is decoded as a single object, which a stream of events would not be, so a
    // caller's `true` is overwritten.
    parameters.stream = false;
    co_return co_await perform<ImageResponse>(
        withTimeout(requestBuilder().makeGenerationRequest(parameters), timeoutInterval));
  }

  Task<ImageResponse> edit(Edit::Parameters parameters, Seconds timeoutInterval) override {
    // This must come before the form is built, since the form writes the flag out as a "stream"
    // field.
    parameters.stream = false;
    co_return co_await perform<ImageResponse>(
        withTimeout(requestBuilder().makeEditRequest(parameters), timeoutInterval));
  }
};

using API = Forwarder;

}  // namespace

std::shared_ptr<QuorvoAIImagesAPIProtocol> makeAPI(const WebServiceContext& context) {
  return std::make_shared<API>(makeWebService<WebService, RequestBuilder>(context));
}

}  // namespace quorvo::QuorvoAIAPI::Images
