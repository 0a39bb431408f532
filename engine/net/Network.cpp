/*
 * Forwards each call to the one TransferService that HttpClient and Downloader also use, so a
 * setting or shutdown() here affects the transfers of both. It keeps no state of its own, which is
 * why the functions can be static.
 */
#include "engine/net/Network.h"

#include <utility>

#include "engine/net/TransferService.h"

namespace engine {

using net_detail::TransferService;

void Network::deliverPending() {
    TransferService::instance().deliverPending();
}

void Network::setDeterministic(bool deterministic) {
    TransferService::instance().setDeterministic(deterministic);
}

void Network::setWaitInterrupt(std::function<bool()> interrupt) {
    TransferService::instance().setWaitInterrupt(std::move(interrupt));
}

bool Network::deterministic() {
    return TransferService::instance().deterministic();
}

void Network::setObserver(NetworkObserver observer) {
    TransferService::instance().setObserver(std::move(observer));
}

std::size_t Network::inFlight() {
    return TransferService::instance().inFlight();
}

void Network::shutdown() {
    TransferService::instance().shutdown();
}

}  // namespace engine
