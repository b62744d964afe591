// adv.h: the advisors: the window of the twelve report pages with its bar and help button, the
// statistics refreshed before it opens, the pages' buttons and the dialogs they open.
#pragma once

#include <cstdint>

#include "ui/ui_button.h"

// The twelve advisors in the order of their keys 1..9, 0, - and =; 0 none.
enum advisor : int32_t {
  ADVISOR_NONE = 0,
  ADVISOR_LABOR = 1,
  ADVISOR_MILITARY = 2,
  ADVISOR_IMPERIAL = 3,
  ADVISOR_RATINGS = 4,
  ADVISOR_TRADE = 5,
  ADVISOR_POPULATION = 6,
  ADVISOR_HEALTH = 7,
  ADVISOR_EDUCATION = 8,
  ADVISOR_ENTERTAINMENT = 9,
  ADVISOR_RELIGION = 10,
  ADVISOR_FINANCIAL = 11,
  ADVISOR_CHIEF = 12,
};
constexpr int32_t ADVISOR_COUNT = 12;
constexpr int32_t ADVISOR_BAR_BUTTONS = 13; // the twelve advisors and the return to the city

constexpr int32_t ADV_TEXT_COLOUR = 0x30E2;  // every text of the pages and dialogs
constexpr int32_t ADV_WARNING_RANK0 = 13;    // the first career mission: no advisors
constexpr int32_t ADV_WARNING_NEEDS_250 = 14; // the second: not before 250 people

extern int32_t advisor_current;       // the advisor window 7 shows; 0 before the first opening
extern int32_t advisor_origin_x;      // the page's origin: the centred 640 x 480 area's corner
extern int32_t advisor_origin_y;
extern int32_t advisor_panel_width;   // the page's size in 16-pixel blocks (width 40); a height of
extern int32_t advisor_panel_height;  // 0 marks a page not drawn (the help button stays away)
extern const int32_t advisor_help_topics[ADVISOR_COUNT + 1]; // by advisor; [0] none

extern generic_button advisor_bar_buttons[ADVISOR_BAR_BUTTONS];
extern image_button advisor_help_button[1];

// ---- adv.cpp: the window ----

// Handler: opens window 7 on advisor button_param1 (1..12) and stores it as the last one; in
// the first two career missions refused with a warning (and from the message window back to the
// city). The statistics are refreshed first.
void advOpen();
// The side panel's advisors button: as advOpen on the advisor opened last.
void advSidebarButton();
// The bar's handler: button_param1 1..12 switches the page (no refresh), 0 returns to the city.
void advSelectBarButton();
// The help button: the current advisor's help topic.
void advShowHelp();
// Recomputes what the pages read: labour, finance, status codes, coverage, granaries, the
// legions and the ratings' explanations.
void advRefreshStatistics();
// The background picture (on a full redraw of 1) and the bar, under the pages and dialogs.
void advDrawFrame();
// A dialog's close: back to the advisors' window with a full redraw.
void advBackToAdvisor();

// Window routines (the window table names them).
void advDrawPage();                    // 7: the frame, then the current advisor's page
void advDrawWindowButtons();           // 7: the help button and the page's buttons, every frame
void advHandleWindowMouse();           // 7: the bar, help, a right release, the page's buttons
void advDrawRouteOpenedDialog();       // 38: the notice over the empire screen
void advDrawRouteOpenedButtons();      // 38: the trade advisor and back to the empire
void advHandleRouteOpened();           // 38: its two buttons (a right click does nothing)
void advDrawTradeResourceBackground(); // 40: the frame, the trade page and its rows, the dialog
void advDrawTradeResourceButtons();    // 40: the dialog, its buttons and the export arrows
void advHandleTradeResource();         // 40: a right release, the buttons, arrows and switches
void advDrawPricesDialog();            // 41: the price list over the greyed trade page
void advHandlePricesDialog();          // 41: a right release returns to the advisors
void advDrawPriorityBackground();      // 42: the labour page under the priority dialog
void advDrawPriorityHover();           // 42: the boxes' outlines by the hover
void advHandlePriorityDialog();        // 42: a right release, then the offered boxes
void advDrawFestivalBackground();      // 43: the frame and the festival dialog
void advDrawFestivalOptions();         // 43: the size rows and the dialog's buttons
void advHandleFestivalDialog();        // 43: a right release, the buttons, the gods and sizes
void advDrawSalaryBackground();        // 44: the frame and the salary dialog
void advDrawSalaryDialog();            // 44: the whole dialog again, every frame
void advHandleSalaryDialog();          // 44: a right release, the ranks and the close
void advDrawDonationBackground();      // 45: the frame and the donation dialog
void advDrawDonationButtons();         // 45: the buttons' borders and the arrows
void advHandleDonationDialog();        // 45: a right release, the buttons, the arrows
void advDrawGiftBackground();          // 46: the frame and the gift dialog
void advDrawGiftOptions();             // 46: the gift lines, send and cancel
void advHandleGiftDialog();            // 46: a right release, the sizes, send and cancel

// ---- adv_trade.cpp: the resources the city can obtain ----

// The resources 1..15 the city can obtain, in increasing order, and the foods among them (wheat,
// vegetables, fruit, meat); rebuilt by advBuildResourceLists, also for the special orders of the
// information window. Entries past the count are 0.
extern int32_t trade_resource_list[16];
extern int32_t trade_resource_count;
extern int32_t food_resource_list[16];
extern int32_t food_resource_count;
// Rebuilds both lists: a resource is listed when the city can obtain it (tradeCanObtain), when an
// open trade city sells it, or, for meat, when the scenario allows shipyards and wharves.
void advBuildResourceLists();

// ---- adv_labor.cpp: the labour advisor and the priority dialog ----

extern int32_t priority_dialog_category; // the category row 0..8 being edited
extern int32_t priority_dialog_max;      // the highest priority the dialog offers
extern int32_t labor_priority_order[9];  // categories in the order of the renumbering
extern arrow_button labor_wage_arrows[2];
extern const generic_button labor_category_buttons[9];
extern const generic_button labor_priority_buttons[10];

void advDrawLabor();            // the page body
void advDrawLaborRows();        // the nine category rows, every frame
void advLaborWageArrow();       // param 1 lowers, 0 raises the wage rate (0..100)
void advLaborOpenPriority();    // param: the category row; opens window 42
void advDrawPriorityDialog();   // the dialog over the labour page
void advLaborSetPriority();     // param: the new priority 0..9; renumbers and reallocates

// ---- adv_military.cpp: the military advisor ----

extern int32_t advisor_legion_count; // the legions listed, recounted every frame
extern const generic_button military_legion_buttons[18];

void advDrawMilitary();
void advDrawMilitaryButtons();
void advMilitaryGoToLegion();          // param k: the city view on the k-th legion
void advMilitaryReturnLegion();        // param k: back to its fort unless away at a battle
void advMilitaryToggleEmpireService(); // param k: into or out of the empire's service

// ---- adv_ratings.cpp: the ratings advisor ----

extern const generic_button ratings_advisor_buttons[4];

void advDrawRatings();
void advDrawRatingsButtons();
void advRatingsSelect(); // param 1..4: the rating whose explanation shows
// A rating's column with its foot at (x, foot_y): the base, 2 x value slices, the crown above
// 30 when asked for.
void advDrawRatingColumn(int32_t x, int32_t foot_y, int32_t value, int32_t crown);

// ---- adv_population.cpp: the population advisor ----

enum population_graph : int32_t {
  POP_GRAPH_HISTORY = 0,
  POP_GRAPH_CENSUS = 1,
  POP_GRAPH_SOCIETY = 2,
};
extern int32_t population_graph_layout; // 0..5: which graph is large, top small, bottom small
extern int32_t population_graph_hover;  // the hovered button last drawn; -1 draws again
extern int32_t graph_scale_top;         // the scale of the graph being drawn
extern int32_t graph_scale_shift;       // right shift onto 200 pixels; -1 doubles
extern const generic_button population_graph_buttons[2];

// Sets graph_scale_top and graph_scale_shift for a graph whose highest value is maximum.
void advGraphScale(int32_t maximum);
// Pixels of a bar of value on a large (small 0) or small (1) graph of the current scale.
int32_t advGraphBarHeight(int32_t value, int32_t small);
// Months a history graph shows for the months recorded: 20, 40, 100, 200 or 400 when large;
// 20 or 100 when small.
int32_t advHistoryMonths(int32_t recorded, int32_t large);
void advDrawPopulation();
void advDrawPopulationButtons();
void advPopulationSwapGraph(); // param 0 the top small graph, 1 the bottom one

// ---- adv_services.cpp: health, education, entertainment, religion; the festival dialog ----

extern const generic_button entertainment_festival_button[1];
extern const generic_button festival_choice_buttons[8];
extern image_button festival_buttons[4];

// The coverage word's item of text group 57: 10 for 0, 11..20 by tens, 21 at 100 and above.
int32_t advCoverageWord(int32_t coverage);
// The advice items the pages choose from the city's counters.
int32_t advHealthAdvice();        // item of group 56
int32_t advEducationAdvice();     // item of group 57
int32_t advEntertainmentAdvice(); // item of group 58
int32_t advReligionAdvice();      // item of group 59 (after godPickMostAngry)
void advDrawHealth();
void advDrawEducation();
void advDrawEntertainment();
void advDrawReligion();
void advDrawFestivalButton();
void advFestivalOpen();      // window 43, unless a festival is planned
void advDrawFestivalDialog();
void advFestivalPickGod();   // param 0..4
void advFestivalPickSize();  // param 1..3
void advFestivalConfirm();   // plans the festival and pays for it
void advFestivalHelp();

// ---- adv_finance.cpp: the financial and chief advisors ----

extern arrow_button finance_tax_arrows[2];

// One verdict of the chief advisor: the text item of group 61 (or of group 56 for the health
// line), a number drawn before it and how it reads.
enum chief_number : int32_t {
  CHIEF_NO_NUMBER = 0,
  CHIEF_PERCENT = 1,   // the number with "%" after the text
  CHIEF_DENARII = 2,   // the number with "Dn" after the text
  CHIEF_WORKERS = 3,   // a count of workers after the text
  CHIEF_MONTHS = 4,    // a count of months after the text
};
struct chief_verdict {
  int32_t group;   // 61, or 56 for the health line
  int32_t item;
  int32_t number;  // the value drawn after the text (kind says how)
  int32_t kind;    // chief_number
  int32_t problem; // 1: drawn in the red font
};
constexpr int32_t CHIEF_LINES = 12;
// The twelve lines' verdicts for the played city.
void advChiefVerdicts(chief_verdict out[CHIEF_LINES]);
void advDrawFinancial();
void advFinanceTaxArrow(); // param 1 lowers, 0 raises the tax rate (0..25)
void advDrawChief();

// ---- adv_trade.cpp: the lists of the goods the city can obtain ----

// The resources 1..15 the city can obtain, in increasing order, and the foods among them (wheat,
// vegetables, fruit, meat); rebuilt by advBuildResourceLists. Entries past the count are 0.
extern int32_t trade_resource_list[16];
extern int32_t trade_resource_count;
extern int32_t food_resource_list[16];
extern int32_t food_resource_count;
// Rebuilds both lists: a resource is listed when the city can obtain it (tradeCanObtain), when an
// open trade city sells it, or, for meat, when the scenario allows shipyards and wharves.
void advBuildResourceLists();

// ---- adv_trade_page.cpp: the trade advisor, the resource dialog, the prices, the new route ----

constexpr int32_t TRADE_ADVISOR_BUTTONS = 17; // prices, empire, then one row per listed resource
extern int32_t trade_dialog_resource;         // the resource window 40 shows
extern const generic_button trade_advisor_buttons[TRADE_ADVISOR_BUTTONS];
extern image_button trade_resource_buttons[2];   // help, close
extern arrow_button trade_export_arrows[2];      // fewer, more loads kept back
extern const generic_button trade_industry_button[1];
extern const generic_button trade_status_button[1];
extern const generic_button trade_stockpile_button[1];
extern image_button trade_route_buttons[2];      // the trade advisor, back to the empire

void advDrawTrade();      // the page body: the lists rebuilt, the title and the column hint
void advDrawTradeRows();  // every frame: the resource rows, the prices and empire buttons
void advTradeOpenResource(); // param k: window 40 on the k-th listed resource
void advTradeOpenPrices();   // window 41
void advTradeOpenEmpire();   // the empire screen
// Window 40's dialog; the same drawing serves its background and every frame.
void advDrawResourceDialog(int32_t background);
void advResourceHelp();
// None, import, export in turn: import only while an open city sells it, export only while one
// buys it; export ends stockpiling.
void advTradeCycleStatus();
void advTradeExportArrow();     // param 1 lowers, 0 raises the loads kept back (0..100)
void advTradeToggleIndustry();  // the producers on or off, when the city has any
void advTradeToggleStockpile(); // stockpiling on (ending an export) or off

// ---- adv_imperial.cpp: the imperial advisor; the salary, donation and gift dialogs ----

extern int32_t request_dialog_index; // the request the send question dispatches
extern const generic_button imperial_advisor_buttons[8]; // donation, salary, gift, rows 0..4
extern const generic_button salary_buttons[12];           // close, ranks 0..10
extern const generic_button donation_buttons[7];          // cancel, donate, presets 0..4
extern const generic_button gift_buttons[5];              // sizes 1..3, send, cancel
extern arrow_button donation_arrows[2];                   // 10 less, 10 more

void advDrawImperial();        // the page body: favour, the request rows (after the gift prices)
void advDrawImperialButtons(); // every frame: rank, savings, the dialogs' buttons, the rows' borders
// Param n: answers row n through its question (troops, goods or denarii; refusals without one).
void advImperialRequest();
void advRequestTroopsCallback(); // on yes the legions in service leave; the empire screen follows
void advRequestSendCallback();   // on yes the request is dispatched
void advImperialOpenSalary();
void advSalarySelect();          // param k: the salary of rank k, unless staying on after a win
void advImperialOpenDonation();  // the amount first kept within the savings
void advDrawDonationDialog();
void advDonationPreset();        // param 0..4: 0, 500, 2000, 5000 or all
void advDonationArrow();         // param 1 lowers, 0 raises by 10
void advDonationConfirm();       // the savings go to the treasury and the donations line
void advImperialOpenGift();      // the chosen size lowered to one the savings pay
void advDrawGiftDialog();
void advGiftSelect();            // param 1..3: a size the savings pay
void advGiftSend();              // the chosen gift, when the savings pay the smallest
