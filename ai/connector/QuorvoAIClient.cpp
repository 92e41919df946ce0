/*
 * Wires the client together in two steps. The public constructor gathers the base URL, the
 * session, the request adapters, the retrier and the logger into one context, then delegates to
 * the private constructor. That one keeps the token provider and passes the same context to each
 * family's `makeAPI`, so that the families differ only in what they build from it.
 */
#include "ai/connector/QuorvoAIClient.h"

#include "ai/connector/families/account/CreditsFamily.h"
#include "ai/connector/families/account/ModelsFamily.h"
#include "ai/connector/families/media/AudioFamily.h"
#include "ai/connector/families/media/ImagesFamily.h"
#include "ai/connector/families/media/VideosFamily.h"
#include "ai/connector/families/responses/ResponsesFamily.h"

namespace quorvo {

// The provider is copied, not moved, wherever it is named here: the adapter, the retrier and the
// client are given the same object, so a configuration set on the client later goes to the
// provider they were built with.
QuorvoAIClient::QuorvoAIClient(URL hostBaseURL,
                               const std::shared_ptr<VendorTokenProviderProtocol>& tokenProvider,
                               std::shared_ptr<QuorvoAILoggerProtocol> logger,
                               std::shared_ptr<platform::URLSession> session)
    : QuorvoAIClient(tokenProvider,
                     {.baseURL = std::move(hostBaseURL),
                      .session = std::move(session),
                      .requestAdapters = {std::make_shared<VendorAuthTokenURLRequestAdapter>(tokenProvider),
                                          std::make_shared<ContentTypeAcceptURLRequestAdapter>(),
                                          std::make_shared<StreamingURLRequestAdapter>()},
                      .requestRetriers = {std::make_shared<VendorAuthTokenURLRequestRetrier>(tokenProvider)},
                      .logger = std::move(logger)}) {}

// The context is a temporary of the public constructor and is gone once this one returns, so a
// family must copy out of it whatever its API needs later.
QuorvoAIClient::QuorvoAIClient(std::shared_ptr<VendorTokenProviderProtocol> tokenProvider,
                               const WebServiceContext& context)
    : tokenProvider_(std::move(tokenProvider)),
      models_(QuorvoAIAPI::Models::makeAPI(context)),
      responses_(QuorvoAIAPI::Responses::makeAPI(context)),
      images_(QuorvoAIAPI::Images::makeAPI(context)),
      audio_(QuorvoAIAPI::Audio::makeAPI(context)),
      videos_(QuorvoAIAPI::Videos::makeAPI(context)),
      credits_(QuorvoAIAPI::Credits::makeAPI(context)) {}

}  // namespace quorvo
