/*
 * Makes the scene object for a game number and passes its ownership to the caller. Numbers and
 * classes are not one-to-one: two pairs of numbers share a class and differ in the alternative
 * mode, and one number chooses between two classes by the edition flag. The mode is stored in
 * Program before the switch, so it is already in place while the scene's constructor runs.
 */
#include "games/SceneFactory.h"

#include "core/Program.h"
#include "games/MyGame0.h"
#include "games/MyGame1.h"
#include "games/MyGame10.h"
#include "games/MyGame10E.h"
#include "games/MyGame11.h"
#include "games/MyGame12.h"
#include "games/MyGame13.h"
#include "games/MyGame14.h"
#include "games/MyGame15.h"
#include "games/MyGame16.h"
#include "games/MyGame17.h"
#include "games/MyGame18.h"
#include "games/MyGame19.h"
#include "games/MyGame2.h"
#include "games/MyGame20.h"
#include "games/MyGame3.h"
#include "games/MyGame4.h"
#include "games/MyGame6.h"
#include "games/MyGame7.h"
#include "games/MyGame9.h"
#include "games/MyGame99.h"

namespace tessaly {

std::unique_ptr<Scene> CreateGameScene(Program& p, int game) {
    // Written on every call, so a mode left by an earlier game is cleared: 8 then 6 gives true,
    // then false. A number that ends in null changes it too.
    p.AltMode = game == 4 || game == 8;
    switch (game) {
        case 0:
            return std::make_unique<MyGame0>(p);
        case 1:
            return std::make_unique<MyGame1>(p);
        case 2:
            return std::make_unique<MyGame2>(p);
        case 3:
            return std::make_unique<MyGame3>(p);
        // Both numbers build the same class; the difference made here is AltMode, true for 4 and
        // false for 5.
        case 4:
        case 5:
            return std::make_unique<MyGame4>(p);
        case 6:
            return std::make_unique<MyGame6>(p);
        case 7:
            return std::make_unique<MyGame7>(p);
        // The class of game 6 again, this time with AltMode true.
        case 8:
            return std::make_unique<MyGame6>(p);
        case 9:
            return std::make_unique<MyGame9>(p);
        case 10:
            // The flag is read only at creation, so changing it later does not affect a scene that
            // already exists.
            if (p.EditionFlag != 0) return std::make_unique<MyGame10E>(p);
            return std::make_unique<MyGame10>(p);
        case 11:
            return std::make_unique<MyGame11>(p);
        case 12:
            return std::make_unique<MyGame12>(p);
        case 13:
            return std::make_unique<MyGame13>(p);
        case 14:
            return std::make_unique<MyGame14>(p);
        case 15:
            return std::make_unique<MyGame15>(p);
        case 16:
            return std::make_unique<MyGame16>(p);
        case 17:
            return std::make_unique<MyGame17>(p);
        case 18:
            return std::make_unique<MyGame18>(p);
        case 19:
            return std::make_unique<MyGame19>(p);
        case 20:
            return std::make_unique<MyGame20>(p);
        case 99:
            return std::make_unique<MyGame99>(p);
        default:
            return nullptr;
    }
}

}  // namespace tessaly
