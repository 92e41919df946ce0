#include "services/TarvenixServicesProvider.h"

namespace quorvo {
namespace {

struct Entry {
  const char* message;
  const char* command;
};

constexpr Entry entries[] = {
    {"compressWithTarvenix", "compress"},       {"compressToWithTarvenix", "compressTo"},
    {"extractWithTarvenix", "extract"},         {"extractToWithTarvenix", "extractTo"},
    {"extractHereWithTarvenix", "extractHere"}, {"convertWithTarvenix", "convert"},
};

}  // namespace

std::vector<platform::Service> TarvenixServicesProvider::services(
    const std::shared_ptr<TarvenixServicesProvider>& provider) {
  std::vector<platform::Service> services;
  for (Entry entry : entries)
    services.push_back(
        {entry.message, [provider, entry](const platform::Pasteboard& pasteboard, const std::string&) {
           provider->handleCommand(entry.command, pasteboard);
         }});
  return services;
}

void TarvenixServicesProvider::handleCommand(std::string_view command,
                                             const platform::Pasteboard& pasteboard) const {
  std::vector<std::string> paths;
  auto add = [&paths](std::string path) {
    if (!path.empty()) paths.push_back(std::move(path));
  };
  for (const URL& url : pasteboard.fileURLs()) add(url.path());
  // The two lists name the same selection, so they are never mixed.
  if (paths.empty())
    for (const std::string& name : pasteboard.fileNames()) add(name);
  EmitService(command, std::move(paths));
}

void TarvenixServicesProvider::EmitService(std::string_view command, std::vector<std::string> paths) const {
  if (!paths.empty()) callback_(std::string(command), std::move(paths));
}

}  // namespace quorvo
