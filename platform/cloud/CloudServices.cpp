/*
 * Builds the cloud services on one shared connection and publishes them as raw pointers in
 * Platform(). The destructor withdraws the pointers, stops the connection while the services still
 * exist, and only then frees them.
 */
#include "platform/cloud/CloudServices.h"

#include "platform/Files.h"
#include "platform/Platform.h"
#include "platform/cloud/CloudConnection.h"
#include "platform/cloud/HttpCloudDatabase.h"
#include "platform/cloud/HttpGameServices.h"
#include "platform/cloud/HttpSignIn.h"

namespace pb {

std::unique_ptr<CloudServices> CloudServices::Start(const Files& files, const std::string& serverUrl,
                                                    std::shared_ptr<http::Transport> transport) {
    std::unique_ptr<CloudServices> services(new CloudServices());
    services->serverUrl_ = serverUrl;
    services->connection_ = std::make_shared<CloudConnection>(serverUrl, std::move(transport));
    services->database_ = std::make_unique<HttpCloudDatabase>(services->connection_);
    services->signIn_ =
        std::make_unique<HttpSignIn>(services->connection_, files.DataPath(HttpSignIn::ACCOUNT_FILE_NAME));
    services->gameServices_ = std::make_unique<HttpGameServices>(services->connection_);
    Platform().cloud = services->database_.get();
    Platform().signIn = services->signIn_.get();
    Platform().gameServices = services->gameServices_.get();
    return services;
}

CloudServices::~CloudServices() {
    // Cleared only if it still points to this object's service, so an entry put there by another
    // stays. This comes before Stop, whose cancelled completions no longer find these services in
    // Platform().
    if (Platform().cloud == database_.get()) Platform().cloud = nullptr;
    if (Platform().signIn == signIn_.get()) Platform().signIn = nullptr;
    if (Platform().gameServices == gameServices_.get()) Platform().gameServices = nullptr;
    // The connection first, so no completion runs against objects that are gone.
    if (connection_) connection_->Stop();
    // Gives up this object's share only; the database still holds its own.
    connection_.reset();
    gameServices_.reset();
    signIn_.reset();
    database_.reset();
}

}  // namespace pb
