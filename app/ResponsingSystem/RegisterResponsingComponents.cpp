/*
 * Pairs each component class, real or mock, with a string key in the registry. The keys are
 * independent of the C++ names: renaming a class leaves its key alone, while changing a string
 * changes the name scene files must use.
 */
#include "app/ResponsingSystem/RegisterResponsingComponents.h"

#include "app/NetworkSystem/NetworkConnection.h"
#include "app/ResponsingSystem/Mocks/ErrorMocker.h"
#include "app/ResponsingSystem/Mocks/GamesMocker.h"
#include "app/ResponsingSystem/Mocks/LoginMocker.h"
#include "app/ResponsingSystem/Mocks/RewardsMocker.h"
#include "app/ResponsingSystem/ResponseHandler.h"

namespace app {

void RegisterNetworkComponents(engine::ComponentRegistry& registry) {
    registry.Register<NetworkConnection>("NetworkConnection");
    registry.Register<ResponseHandler>("ResponseHandler");
    registry.Register<GamesMocker>("GamesMocker");
    registry.Register<LoginMocker>("LoginMocker");
    registry.Register<RewardsMocker>("RewardsMocker");
    registry.Register<ErrorMocker>("ErrorMocker");
}

}  // namespace app
