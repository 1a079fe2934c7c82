#pragma once
// MemoController: the memo game among the game services (the shared shape is
// GameController). Its system shuffles and deals the board at Initialize.

#include "app/Games/GameController.h"

namespace app {

class MemoSystem;

class MemoController final : public GameController<MemoController, MemoSystem, common::GameType::Memo> {
public:
    template <class V>
    void Visit(V& v) {
        v.Field("memoSceneName", sceneName);
    }
};

}  // namespace app
