#include "app/qe_handlers.h"

#include "windows/charwin/qe_travel.h"
#include "windows/growth/SOV_Menu_growth_upgrade.h"
#include "fight/RV_Messages.h"
#include "role/qe_role_handlers.h"
#include "core/qe_dispatch.h"
#include "features/assist/qe_assist.h"
#include "features/children/qe_children.h"
#include "features/life/qe_life.h"
#include "features/lists/qe_lists.h"
#include "features/lottery/qe_lottery.h"
#include "features/charwin_more/qe_charwin_more.h"
#include "features/housing/qe_housing.h"
#include "features/companions/qe_companions.h"
#include "features/contest/qe_contest.h"
#include "features/events/qe_events.h"
#include "features/contest/qe_contestwindows.h"
#include "features/martial_create/qe_martial_create.h"
#include "features/martial_study/qe_martial_study.h"
#include "features/reward/qe_reward.h"
#include "features/sea/qe_sea.h"
#include "features/service/qe_service.h"
#include "features/social/qe_social.h"
#include "features/stall/qe_stall.h"
#include "features/trade/qe_trade.h"
#include "features/transport/qe_transport.h"
#include "app/qe_shellmsg_hooks.h"
#include "features/minigames/qe_minigames.h"
#include "features/tablegames/bix_chessmj.h"
#include "features/tablegames/bix_shark_race.h"
#include "features/tablegames/chess_dice.h"
#include "features/tablegames/mahjong_mj.h"
#include "features/tablegames/qe_boardgames.h"
#include "features/tablegames/bix_poker.h"
#include "features/misc/qe_misc.h"
#include "features/org/qe_orgfeature.h"
#include "app/qe_stage_core.h"
#include "app/qe_stage_life.h"
#include "app/qe_stage_role.h"
#include "world/qe_npcmanager.h"

// Each folder of the game registers the server-message handlers of its own units through one function,
// and each feature folder its windows (and its message kinds, where it has some) through its registration
// function, called here once when the stage controller is made (one line a folder, in this order). Where
// two register one kind the later holds: the role's player and sect lists (64, 67) over the scene's core
// handlers; the NPC folder's least handlers only take kinds nobody else has. The reward feature puts its
// sub-code of kind 93 in front of the shell messages' handler.
void RegisterGameHandlers() {
  RegisterLoginHandlers();
  RegisterEventsFeature();  // the base of kind 169, before the floors chain their sub-codes in front
  RegisterMiscFeature();    // the bases of kinds 184 and 189; the features chain their sub-codes in front
  RegisterSceneHandlers();
  RegisterGrowthHandlers();
  RegisterRoleHandlers();
  RegisterShellMessageHandlers();
  RegisterFightHandlers();
  RegisterSceneMessageHandlers();
  RegisterWorldHandlers();
  RegisterTravelHandlers();
  RegisterStageRoleHandlers();
  RegisterNpcHandlers();
  RegisterSocialFeature();
  RegisterTradeFeature();
  RegisterRewardFeature();
  RegisterAssistFeature();
  RegisterStageLifeHandlers();
  RegisterLifeFeature();
  RegisterCharwinMoreFeature();
  RegisterMartialStudyFeature();
  RegisterStallFeature();
  RegisterMartialCreateFeature();
  RegisterOrgFeature();
  RegisterHousingFeature();
  RegisterChildrenFeature();
  RegisterCompanionsFeature();
  RegisterContestFeature();
  RegisterContestWindows();
  RegisterTransportFeature();  // after the stall feature: its service windows 5 and 6 hand the escort's on
  RegisterLotteryFeature();
  RegisterSeaFeature();
  RegisterServiceFeature();
  RegisterMiniGamesFeature();
  RegisterChessAndDice();  // after the mini-games: the chess game joins their registry
  RegisterBixTables();  // after the mini-games: the chess-tile mahjong (mode 55) joins their registry
  RegisterBoardGamesFeature();  // after the mini-games: its Go and Gobang go into their registry
  RegisterPokerFeature();  // after the mini-games: the card table joins their registry
  RegisterSharkGames();  // after the mini-games: the shark games' modes and the race's kind-172 link
  RegisterMahjong();  // after the mini-games: the mahjong table of mode 38 and its kind-184 link
  RegisterListsFeature();  // last: its kind-191 lists go in front of the sect and child handlers
}
