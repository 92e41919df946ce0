/*
 * Builds the library's object graph: stored data is migrated first, then the shared objects are
 * made and passed to the constructors that need them, and the facade receives the finished
 * components. The order follows the dependencies, from the agent connector through the token
 * provider and error handling to the AI client and the identity check. Three objects tie the parts
 * together: one connector serves the agent helpers, one token provider serves both the client and
 * the identity checker, and one gate is shared by the token provider, the checker and the facade.
 */
#include "sdk/core/facade/CompositionRoot.h"

#include "ai/connector/QuorvoAIClient.h"
#include "ai/connector/token/VendorTokenProvider.h"
#include "ai/implementation/QuorvoAIAPIManager.h"
#include "platform/base/Immortal.h"
#include "platform/dispatch/Job.h"
#include "sdk/agent/VendorAuthCodeProviderAdapter.h"
#include "sdk/agent/connection/Connector.h"
#include "sdk/agent/helpers/Helpers.h"
#include "sdk/agent/identity/CustomerIdentityChecker.h"
#include "sdk/agent/identity/CustomerIdentityKeychainStorage.h"
#include "sdk/agent/keychain/VendorTokenKeychainAdapter.h"
#include "sdk/ai-adapters/QuorvoAIErrorPresenterAdapter.h"
#include "sdk/ai-adapters/QuorvoAILoggerAdapter.h"
#include "sdk/core/facade/ManagersFacade.h"
#include "sdk/core/migrations/Migrator.h"
#include "sdk/core/storage/BundleResourcesHelper.h"
#include "sdk/core/storage/LegacyConfiguration.h"
#include "sdk/foundation/ServiceURLs.h"
#include "sdk/metrics/QuorvoAIErrorMetricsAdapter.h"
#include "sdk/metrics/QuorvoMetrics.h"
#include "sdk/metrics/QuorvoMetricsServiceFactory.h"
#include "sdk/metrics/TimerBasedMetricsService.h"
#include "sdk/ui/QuorvoUIProvider.h"

namespace quorvo {
namespace {

using std::make_shared;
using std::shared_ptr;
using XPC = XPCConnectionManager;
using IdentityStorage = CustomerIdentityKeychainStorage<QuorvoCustomerIdentity>;

// Handed to the metrics service when it starts; 300 seconds are five minutes.
constexpr Seconds metricsFlushInterval{300};

// Gives the helper a serial queue of its own, built on the common XPC queue, and a logger in the
// "XPC" category. The helper comes back without a connector, so the caller has to set one before
// the helper is used.
template <class Helper>
shared_ptr<Helper> makeHelper(QuorvoLoggerProtocol& logger, std::string_view queueLabel,
                              std::string subcategory) {
  return make_shared<Helper>(makeSerialQueue(queueLabel, xpcQueue()),
                             logger.categorizedLogger("XPC", std::move(subcategory)));
}

// The manager gets the connector in its constructor, but the helpers are made without one, so
// building them is only half the work.
shared_ptr<XPCConnectionManager> makeConnectionManager(QuorvoLoggerProtocol& logger,
                                                       const shared_ptr<XPCConnectorProtocol>& connector) {
  auto vendorAuthentication =
      makeHelper<XPC::VendorAuthenticationHelper>(logger, "vendorAuthentication", "VendorAuthentication");
  XPC::Helpers helpers{
      .apiVersioningHelper = makeHelper<XPC::APIVersioningHelper>(logger, "versioning", "Versioning"),
      .vendorAuthenticationHelper = vendorAuthentication,
      .releaseNotesHelper = makeHelper<XPC::ReleaseNotesHelper>(logger, "releaseNotes", "ReleaseNotes"),
      .reportingHelper = makeHelper<XPC::ReportingHelper>(logger, "versioning", "Reporting"),
      .emailSharingHelper = makeHelper<XPC::EmailSharingHelper>(logger, "emailSharing", "EmailSharing"),
      .customerIdentityHelper =
          makeHelper<XPC::CustomerIdentityHelper>(logger, "customerIdentity", "CustomerIdentity"),
  };
  auto manager = make_shared<XPCConnectionManager>(connector, makeSerialQueue("manager", xpcQueue()),
                                                   logger.categorizedLogger("Manager", "XPCConnection"),
                                                   std::move(helpers));
  // This must happen before the manager is returned, as callers may use its helpers at once. A
  // helper that `helpers()` does not list has to be given its connector elsewhere, as
  // `makeErrorPresenter` does.
  for (const auto& helper : manager->helpers()) helper->setConnector(connector);
  return manager;
}

// Joins the two sources of a token: the authorization codes that the agent's helper supplies, and
// the keychain adapter. The gate passed in must be the one that the facade and the identity
// checker get, or holding and opening it there would have no effect here.
shared_ptr<VendorTokenProvider> makeTokenProvider(const XPCConnectionManager& agent, URL vendorURL,
                                                  const shared_ptr<QuorvoAILoggerProtocol>& aiLogger,
                                                  shared_ptr<StoredTokenGate> storedTokenGate) {
  auto keychain = make_shared<VendorTokenKeychainAdapter>(aiLogger);
  auto authCodes = make_shared<VendorAuthCodeProviderAdapter>(agent.vendorAuthenticationHelper(), aiLogger);
  return make_shared<VendorTokenProvider>(authCodes, std::move(vendorURL), keychain, aiLogger,
                                          std::move(storedTokenGate));
}

shared_ptr<QuorvoAIErrorPresenterAdapter> makeErrorPresenter(
    QuorvoLoggerProtocol& logger, const shared_ptr<XPCConnectorProtocol>& connector,
    const shared_ptr<QuorvoUIProvider>& uiProvider) {
  // This helper is not among the manager's `Helpers`, so the loop in `makeConnectionManager` does
  // not reach it and the connector is set by hand.
  auto helper = makeHelper<XPC::RecoveryURLsHelper>(logger, "aiErrorRecoveryURLs", "AIErrorRecoveryURLs");
  helper->setConnector(connector);
  return make_shared<QuorvoAIErrorPresenterAdapter>(uiProvider, make_shared<XPCRecoveryURLsProvider>(helper));
}

shared_ptr<QuorvoAIErrorMetricsAdapter> makeErrorMetrics(QuorvoLoggerProtocol& logger, URL statisticsURL) {
  // Nothing in the graph holds the factory, and the metrics reach the log only while it lives.
  static auto& factory = platform::immortal<shared_ptr<QuorvoMetricsServiceFactory>>();
  auto metricsLogger = logger.categorizedLogger("Metrics");
  // Each call replaces the factory in this process-wide slot.
  factory = make_shared<QuorvoMetricsServiceFactory>(metricsLogger, std::move(statisticsURL));
  auto backends = make_shared<BackendListService<QuorvoMetricsEvent>>();
  // The factory fills the list that `QuorvoMetrics` is then built on.
  factory->registerBackends(*backends);

  auto metrics = make_shared<TimerBasedMetricsService>(make_shared<QuorvoMetrics>(backends), metricsLogger);
  // The job captures its own reference to the service, because the local one ends with this
  // function.
  platform::spawn([metrics] { return metrics->start(metricsFlushInterval); });
  return make_shared<QuorvoAIErrorMetricsAdapter>(metrics);
}

}  // namespace

shared_ptr<FacadeProtocol> makeManagersFacade(shared_ptr<QuorvoLoggerProtocol> logger,
                                              shared_ptr<platform::UserDefaults> userDefaults) {
  // The migrations come first because one of them moves `isFirstLaunchKey`, which the next call
  // reads, into the library's own suite. If `userDefaults` is that suite, the reverse order would
  // find no flag and take an old installation for a first launch.
  performMigrations(*userDefaults, *logger);
  removeLegacyConfigurationFile(*userDefaults);

  // Starts out with the default configuration; the host's own replaces it when the facade is
  // started.
  auto configurationManager = make_shared<ConfigurationManager>(
      QuorvoConfiguration::default_(), makeSerialQueue("ConfigurationManager", rootQueue()),
      logger->categorizedLogger("Manager", "Configuration"));

  auto objectsProvider = make_shared<XPCCatalystConnectionObjectsProvider>();
  auto connector = make_shared<XPC::Connector>(objectsProvider, makeSerialQueue("connector", xpcQueue()),
                                               logger->categorizedLogger("Connector", "XPCConnection"));
  auto xpcConnectionManager = makeConnectionManager(*logger, connector);

  // One object fills two parameters here, and it is also the one behind the connector.
  auto uiProvider = make_shared<QuorvoUIProvider>(logger->categorizedLogger("AlertPresenter"),
                                                  objectsProvider, objectsProvider);

  // Read once, so that the auth, statistics and AI addresses come from the same reading.
  const ServiceURLs urls = ServiceURLs::read(*logger);
  auto aiLogger = make_shared<QuorvoAILoggerAdapter>(logger->categorizedLogger("AI"));
  // The previous run's token waits for this run's check of who the customer is.
  auto storedTokenGate = make_shared<StoredTokenGate>();
  auto tokenProvider = makeTokenProvider(*xpcConnectionManager, urls.auth, aiLogger, storedTokenGate);

  auto presenter = makeErrorPresenter(*logger, connector, uiProvider);
  // The function itself is passed, not its result, so this line does not look the bundle up.
  auto localization = make_shared<QuorvoAILocalization>(BundleResourcesHelper::resourceBundle);
  auto errorMetrics = makeErrorMetrics(*logger, urls.statistics);
  auto errorHandler =
      make_shared<ErrorHandler>(ErrorHandlingMode::autoPresent, presenter, localization, errorMetrics);

  auto aiClient = make_shared<QuorvoAIClient>(urls.ai, tokenProvider, aiLogger);
  auto aiAPIManager = make_shared<QuorvoAIAPIManager>(aiClient, errorHandler);

  // The checker needs the same token provider as the client, since a changed customer must
  // invalidate the token the client would use, and the same gate, which it opens when its check
  // allows.
  auto customerIdentityChecker = make_shared<CustomerIdentityChecker<IdentityStorage>>(
      make_shared<IdentityStorage>(aiLogger), tokenProvider, aiLogger, storedTokenGate);

  ManagersFacade::Components components{
      .configurationManager = configurationManager,
      .xpcConnectionManager = xpcConnectionManager,
      .aiAPIManager = aiAPIManager,
      .uiProvider = uiProvider,
      .customerIdentityChecker = customerIdentityChecker,
      .storedTokenGate = storedTokenGate,
  };
  // `userDefaults` and `logger` are moved only in this last statement, because the steps above
  // still use them through references.
  return make_shared<ManagersFacade>(std::move(userDefaults), std::move(components),
                                     makeSerialQueue("quorvoManager", rootQueue()), std::move(logger));
}

}  // namespace quorvo
