#include "sdk/core/facade/CompositionRoot.h"

#include "sdk/agent/connection/Connector.h"
#include "sdk/agent/helpers/Helpers.h"
#include "sdk/core/facade/ManagersFacade.h"
#include "sdk/core/migrations/Migrator.h"
#include "sdk/core/storage/LegacyConfiguration.h"
#include "sdk/ui/QuorvoUIProvider.h"

namespace quorvo {
namespace {

using std::make_shared;
using std::shared_ptr;
using XPC = XPCConnectionManager;

template <class Helper>
shared_ptr<Helper> makeHelper(QuorvoLoggerProtocol& logger, std::string_view queueLabel,
                              std::string subcategory) {
  return make_shared<Helper>(makeSerialQueue(queueLabel, xpcQueue()),
                             logger.categorizedLogger("XPC", std::move(subcategory)));
}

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
  for (const auto& helper : manager->helpers()) helper->setConnector(connector);
  return manager;
}

}  // namespace

shared_ptr<FacadeProtocol> makeManagersFacade(shared_ptr<QuorvoLoggerProtocol> logger,
                                              shared_ptr<platform::UserDefaults> userDefaults) {
  performMigrations(*userDefaults, *logger);
  removeLegacyConfigurationFile(*userDefaults);

  auto configurationManager = make_shared<ConfigurationManager>(
      QuorvoConfiguration::default_(), makeSerialQueue("ConfigurationManager", rootQueue()),
      logger->categorizedLogger("Manager", "Configuration"));

  auto objectsProvider = make_shared<XPCCatalystConnectionObjectsProvider>();
  auto connector = make_shared<XPC::Connector>(objectsProvider, makeSerialQueue("connector", xpcQueue()),
                                               logger->categorizedLogger("Connector", "XPCConnection"));
  auto xpcConnectionManager = makeConnectionManager(*logger, connector);

  auto uiProvider = make_shared<QuorvoUIProvider>(logger->categorizedLogger("AlertPresenter"),
                                                  objectsProvider, objectsProvider);

  ManagersFacade::Components components{
      .configurationManager = configurationManager,
      .xpcConnectionManager = xpcConnectionManager,
      .uiProvider = uiProvider,
  };
  return make_shared<ManagersFacade>(std::move(userDefaults), std::move(components),
                                     makeSerialQueue("quorvoManager", rootQueue()), std::move(logger));
}

}  // namespace quorvo
