// snd_names.cpp: the effect name tables: row n - 1 names the WAV file of sound id n.
#include "engine/snd.h"

#include <iterator>

// Every sound id that names a file; the rest of 1..158 are "null.wav".
const char sound_effect_names[SOUND_EFFECT_ROWS][SOUND_EFFECT_NAME_SIZE] = {
    "wavs\\panel1.wav",                 // 1 SOUND_PANEL1
    "wavs\\panel3.wav",                 // 2 SOUND_PANEL3
    "wavs\\icon1.wav",                  // 3 SOUND_ICON1
    "wavs\\build1.wav",                 // 4 SOUND_BUILD1
    "wavs\\explod1.wav",                // 5 SOUND_EXPLOD1
    "wavs\\fanfare.wav",                // 6 SOUND_FANFARE
    "wavs\\fanfare2.wav",               // 7 SOUND_FANFARE2
    "null.wav",                         // 8
    "null.wav",                         // 9
    "wavs\\arrow.wav",                  // 10 SOUND_ARROW
    "wavs\\arrow_hit.wav",              // 11 SOUND_ARROW_HIT
    "wavs\\axe.wav",                    // 12 SOUND_AXE
    "wavs\\Ballista.wav",               // 13 SOUND_BALLISTA
    "wavs\\ballista_hit_ground.wav",    // 14 SOUND_BALLISTA_HIT_GROUND
    "wavs\\ballista_hit_person.wav",    // 15 SOUND_BALLISTA_HIT_PERSON
    "wavs\\club.wav",                   // 16 SOUND_CLUB
    "wavs\\camel1.wav",                 // 17 SOUND_CAMEL1
    "wavs\\Elephant.wav",               // 18 SOUND_ELEPHANT
    "wavs\\elephant_hit.wav",           // 19 SOUND_ELEPHANT_HIT
    "wavs\\elephant_die.wav",           // 20 SOUND_ELEPHANT_DIE
    "wavs\\horse.wav",                  // 21 SOUND_HORSE
    "wavs\\horse2.wav",                 // 22 SOUND_HORSE2
    "wavs\\horse_mov.wav",              // 23 SOUND_HORSE_MOV
    "wavs\\Javelin.wav",                // 24 SOUND_JAVELIN
    "wavs\\lion_attack.wav",            // 25 SOUND_LION_ATTACK
    "wavs\\lion_die.wav",               // 26 SOUND_LION_DIE
    "wavs\\Marching.wav",               // 27 SOUND_MARCHING
    "null.wav",                         // 28
    "null.wav",                         // 29
    "wavs\\house_slum1.wav",            // 30 SOUND_HOUSE_SLUM1
    "null.wav",                         // 31
    "null.wav",                         // 32
    "null.wav",                         // 33
    "wavs\\house_poor1.wav",            // 34 SOUND_HOUSE_POOR1
    "null.wav",                         // 35
    "null.wav",                         // 36
    "null.wav",                         // 37
    "wavs\\house_mid1.wav",             // 38 SOUND_HOUSE_MID1
    "null.wav",                         // 39
    "null.wav",                         // 40
    "null.wav",                         // 41
    "wavs\\house_good1.wav",            // 42 SOUND_HOUSE_GOOD1
    "null.wav",                         // 43
    "null.wav",                         // 44
    "null.wav",                         // 45
    "wavs\\house_posh1.wav",            // 46 SOUND_HOUSE_POSH1
    "null.wav",                         // 47
    "null.wav",                         // 48
    "null.wav",                         // 49
    "wavs\\ampitheatre.wav",            // 50 SOUND_AMPITHEATRE
    "wavs\\theatre.wav",                // 51 SOUND_THEATRE
    "wavs\\hippodrome.wav",             // 52 SOUND_HIPPODROME
    "wavs\\colloseum.wav",              // 53 SOUND_COLLOSEUM
    "wavs\\glad_pit.wav",               // 54 SOUND_GLAD_PIT
    "wavs\\lion_pit.wav",               // 55 SOUND_LION_PIT
    "wavs\\art_pit.wav",                // 56 SOUND_ART_PIT
    "wavs\\char_pit.wav",               // 57 SOUND_CHAR_PIT
    "wavs\\gardens1.wav",               // 58 SOUND_GARDENS1
    "null.wav",                         // 59
    "null.wav",                         // 60
    "null.wav",                         // 61
    "wavs\\clinic.wav",                 // 62 SOUND_CLINIC
    "wavs\\hospital.wav",               // 63 SOUND_HOSPITAL
    "wavs\\baths.wav",                  // 64 SOUND_BATHS
    "wavs\\barber.wav",                 // 65 SOUND_BARBER
    "wavs\\school.wav",                 // 66 SOUND_SCHOOL
    "wavs\\academy.wav",                // 67 SOUND_ACADEMY
    "wavs\\library.wav",                // 68 SOUND_LIBRARY
    "wavs\\prefecture.wav",             // 69 SOUND_PREFECTURE
    "wavs\\fort1.wav",                  // 70 SOUND_FORT1
    "null.wav",                         // 71
    "null.wav",                         // 72
    "null.wav",                         // 73
    "wavs\\tower1.wav",                 // 74 SOUND_TOWER1
    "null.wav",                         // 75
    "null.wav",                         // 76
    "null.wav",                         // 77
    "wavs\\temp_farm.wav",              // 78 SOUND_TEMP_FARM
    "wavs\\temp_ship.wav",              // 79 SOUND_TEMP_SHIP
    "wavs\\temp_comm.wav",              // 80 SOUND_TEMP_COMM
    "wavs\\temp_war.wav",               // 81 SOUND_TEMP_WAR
    "wavs\\temp_love.wav",              // 82 SOUND_TEMP_LOVE
    "wavs\\market1.wav",                // 83 SOUND_MARKET1
    "null.wav",                         // 84
    "null.wav",                         // 85
    "null.wav",                         // 86
    "wavs\\granary1.wav",               // 87 SOUND_GRANARY1
    "null.wav",                         // 88
    "wavs\\warehouse1.wav",             // 89 SOUND_WAREHOUSE1
    "null.wav",                         // 90
    "wavs\\shipyard1.wav",              // 91 SOUND_SHIPYARD1
    "null.wav",                         // 92
    "wavs\\dock1.wav",                  // 93 SOUND_DOCK1
    "null.wav",                         // 94
    "wavs\\wharf1.wav",                 // 95 SOUND_WHARF1
    "null.wav",                         // 96
    "wavs\\palace.wav",                 // 97 SOUND_PALACE
    "wavs\\eng_post.wav",               // 98 SOUND_ENG_POST
    "wavs\\senate.wav",                 // 99 SOUND_SENATE
    "wavs\\forum.wav",                  // 100 SOUND_FORUM
    "wavs\\resevoir.wav",               // 101 SOUND_RESEVOIR
    "wavs\\fountain1.wav",              // 102 SOUND_FOUNTAIN1
    "null.wav",                         // 103
    "null.wav",                         // 104
    "null.wav",                         // 105
    "wavs\\well1.wav",                  // 106 SOUND_WELL1
    "null.wav",                         // 107
    "null.wav",                         // 108
    "null.wav",                         // 109
    "wavs\\mil_acad.wav",               // 110 SOUND_MIL_ACAD
    "wavs\\oracle.wav",                 // 111 SOUND_ORACLE
    "wavs\\burning_ruin.wav",           // 112 SOUND_BURNING_RUIN
    "wavs\\wheat_farm.wav",             // 113 SOUND_WHEAT_FARM
    "wavs\\veg_farm.wav",               // 114 SOUND_VEG_FARM
    "wavs\\figs_farm.wav",              // 115 SOUND_FIGS_FARM
    "wavs\\olives_farm.wav",            // 116 SOUND_OLIVES_FARM
    "wavs\\vines_farm.wav",             // 117 SOUND_VINES_FARM
    "wavs\\meat_farm.wav",              // 118 SOUND_MEAT_FARM
    "wavs\\quarry.wav",                 // 119 SOUND_QUARRY
    "wavs\\mine.wav",                   // 120 SOUND_MINE
    "wavs\\lumber_mill.wav",            // 121 SOUND_LUMBER_MILL
    "wavs\\clay_pit.wav",               // 122 SOUND_CLAY_PIT
    "wavs\\wine_workshop.wav",          // 123 SOUND_WINE_WORKSHOP
    "wavs\\oil_workshop.wav",           // 124 SOUND_OIL_WORKSHOP
    "wavs\\weap_workshop.wav",          // 125 SOUND_WEAP_WORKSHOP
    "wavs\\furn_workshop.wav",          // 126 SOUND_FURN_WORKSHOP
    "wavs\\pott_workshop.wav",          // 127 SOUND_POTT_WORKSHOP
    "wavs\\empty_land1.wav",            // 128 SOUND_EMPTY_LAND1
    "null.wav",                         // 129
    "null.wav",                         // 130
    "null.wav",                         // 131
    "wavs\\river.wav",                  // 132 SOUND_RIVER
    "wavs\\mission.wav",                // 133 SOUND_MISSION
    "null.wav",                         // 134
    "null.wav",                         // 135
    "null.wav",                         // 136
    "null.wav",                         // 137
    "null.wav",                         // 138
    "null.wav",                         // 139
    "wavs\\Sword.wav",                  // 140 SOUND_SWORD
    "wavs\\sword_swing.wav",            // 141 SOUND_SWORD_SWING
    "wavs\\sword_light.wav",            // 142 SOUND_SWORD_LIGHT
    "wavs\\spear_attack.wav",           // 143 SOUND_SPEAR_ATTACK
    "wavs\\wolf_attack.wav",            // 144 SOUND_WOLF_ATTACK
    "wavs\\wolf_die.wav",               // 145 SOUND_WOLF_DIE
    "wavs\\Die1.wav",                   // 146 SOUND_DIE1
    "wavs\\Die2.wav",                   // 147 SOUND_DIE2
    "wavs\\Die4.wav",                   // 148 SOUND_DIE4
    "wavs\\die10.wav",                  // 149 SOUND_DIE10
    "wavs\\Die3.wav",                   // 150 SOUND_DIE3
    "wavs\\die5.wav",                   // 151 SOUND_DIE5
    "wavs\\die8.wav",                   // 152 SOUND_DIE8
    "wavs\\die9.wav",                   // 153 SOUND_DIE9
    "wavs\\sheep_die.wav",              // 154 SOUND_SHEEP_DIE
    "wavs\\zebra_die.wav",              // 155 SOUND_ZEBRA_DIE
    "wavs\\wolf_howl.wav",              // 156 SOUND_WOLF_HOWL
    "wavs\\fire_splash.wav",            // 157 SOUND_FIRE_SPLASH
    "wavs\\formation_shield.wav",       // 158 SOUND_FORMATION_SHIELD
};
// A row's position is the only link between an id and its file, so the "null.wav" rows must stay
// as place holders: id 50 reads row 49, "wavs\\ampitheatre.wav", and deleting the row of id 49
// would move "wavs\\theatre.wav" into its place and shift every later id by one. The number in
// each row's comment is there for the reader and is not checked against the position. A name has
// to fit in SOUND_EFFECT_NAME_SIZE together with its terminating zero, and a row beyond
// SOUND_EFFECT_ROWS does not compile. Rows left off the end would become empty strings, not
// "null.wav", so keep the list written out to its last id.
static_assert(std::size(sound_effect_names) == SOUND_EFFECT_ROWS);

// The low-memory table: the building, house and landscape ambiences (30 to 133) and a few
// battle sounds are left out.
const char sound_effect_names_low[SOUND_EFFECT_ROWS][SOUND_EFFECT_NAME_SIZE] = {
    "wavs\\panel1.wav",                 // 1 SOUND_PANEL1
    "wavs\\panel3.wav",                 // 2 SOUND_PANEL3
    "wavs\\icon1.wav",                  // 3 SOUND_ICON1
    "wavs\\build1.wav",                 // 4 SOUND_BUILD1
    "wavs\\explod1.wav",                // 5 SOUND_EXPLOD1
    "wavs\\fanfare.wav",                // 6 SOUND_FANFARE
    "wavs\\fanfare2.wav",               // 7 SOUND_FANFARE2
    "null.wav",                         // 8
    "null.wav",                         // 9
    "wavs\\arrow.wav",                  // 10 SOUND_ARROW
    "null.wav",                         // 11 SOUND_ARROW_HIT
    "wavs\\axe.wav",                    // 12 SOUND_AXE
    "wavs\\Ballista.wav",               // 13 SOUND_BALLISTA
    "wavs\\ballista_hit_ground.wav",    // 14 SOUND_BALLISTA_HIT_GROUND
    "wavs\\ballista_hit_person.wav",    // 15 SOUND_BALLISTA_HIT_PERSON
    "wavs\\club.wav",                   // 16 SOUND_CLUB
    "wavs\\camel1.wav",                 // 17 SOUND_CAMEL1
    "wavs\\Elephant.wav",               // 18 SOUND_ELEPHANT
    "null.wav",                         // 19 SOUND_ELEPHANT_HIT
    "wavs\\elephant_die.wav",           // 20 SOUND_ELEPHANT_DIE
    "null.wav",                         // 21 SOUND_HORSE
    "null.wav",                         // 22 SOUND_HORSE2
    "null.wav",                         // 23 SOUND_HORSE_MOV
    "wavs\\Javelin.wav",                // 24 SOUND_JAVELIN
    "null.wav",                         // 25 SOUND_LION_ATTACK
    "null.wav",                         // 26 SOUND_LION_DIE
    "null.wav",                         // 27 SOUND_MARCHING
    "null.wav",                         // 28
    "null.wav",                         // 29
    "null.wav",                         // 30 SOUND_HOUSE_SLUM1
    "null.wav",                         // 31
    "null.wav",                         // 32
    "null.wav",                         // 33
    "null.wav",                         // 34 SOUND_HOUSE_POOR1
    "null.wav",                         // 35
    "null.wav",                         // 36
    "null.wav",                         // 37
    "null.wav",                         // 38 SOUND_HOUSE_MID1
    "null.wav",                         // 39
    "null.wav",                         // 40
    "null.wav",                         // 41
    "null.wav",                         // 42 SOUND_HOUSE_GOOD1
    "null.wav",                         // 43
    "null.wav",                         // 44
    "null.wav",                         // 45
    "null.wav",                         // 46 SOUND_HOUSE_POSH1
    "null.wav",                         // 47
    "null.wav",                         // 48
    "null.wav",                         // 49
    "null.wav",                         // 50 SOUND_AMPITHEATRE
    "null.wav",                         // 51 SOUND_THEATRE
    "null.wav",                         // 52 SOUND_HIPPODROME
    "null.wav",                         // 53 SOUND_COLLOSEUM
    "null.wav",                         // 54 SOUND_GLAD_PIT
    "null.wav",                         // 55 SOUND_LION_PIT
    "null.wav",                         // 56 SOUND_ART_PIT
    "null.wav",                         // 57 SOUND_CHAR_PIT
    "null.wav",                         // 58 SOUND_GARDENS1
    "null.wav",                         // 59
    "null.wav",                         // 60
    "null.wav",                         // 61
    "null.wav",                         // 62 SOUND_CLINIC
    "null.wav",                         // 63 SOUND_HOSPITAL
    "null.wav",                         // 64 SOUND_BATHS
    "null.wav",                         // 65 SOUND_BARBER
    "null.wav",                         // 66 SOUND_SCHOOL
    "null.wav",                         // 67 SOUND_ACADEMY
    "null.wav",                         // 68 SOUND_LIBRARY
    "null.wav",                         // 69 SOUND_PREFECTURE
    "null.wav",                         // 70 SOUND_FORT1
    "null.wav",                         // 71
    "null.wav",                         // 72
    "null.wav",                         // 73
    "null.wav",                         // 74 SOUND_TOWER1
    "null.wav",                         // 75
    "null.wav",                         // 76
    "null.wav",                         // 77
    "null.wav",                         // 78 SOUND_TEMP_FARM
    "null.wav",                         // 79 SOUND_TEMP_SHIP
    "null.wav",                         // 80 SOUND_TEMP_COMM
    "null.wav",                         // 81 SOUND_TEMP_WAR
    "null.wav",                         // 82 SOUND_TEMP_LOVE
    "null.wav",                         // 83 SOUND_MARKET1
    "null.wav",                         // 84
    "null.wav",                         // 85
    "null.wav",                         // 86
    "null.wav",                         // 87 SOUND_GRANARY1
    "null.wav",                         // 88
    "null.wav",                         // 89 SOUND_WAREHOUSE1
    "null.wav",                         // 90
    "null.wav",                         // 91 SOUND_SHIPYARD1
    "null.wav",                         // 92
    "null.wav",                         // 93 SOUND_DOCK1
    "null.wav",                         // 94
    "null.wav",                         // 95 SOUND_WHARF1
    "null.wav",                         // 96
    "null.wav",                         // 97 SOUND_PALACE
    "null.wav",                         // 98 SOUND_ENG_POST
    "null.wav",                         // 99 SOUND_SENATE
    "null.wav",                         // 100 SOUND_FORUM
    "null.wav",                         // 101 SOUND_RESEVOIR
    "null.wav",                         // 102 SOUND_FOUNTAIN1
    "null.wav",                         // 103
    "null.wav",                         // 104
    "null.wav",                         // 105
    "null.wav",                         // 106 SOUND_WELL1
    "null.wav",                         // 107
    "null.wav",                         // 108
    "null.wav",                         // 109
    "null.wav",                         // 110 SOUND_MIL_ACAD
    "null.wav",                         // 111 SOUND_ORACLE
    "null.wav",                         // 112 SOUND_BURNING_RUIN
    "null.wav",                         // 113 SOUND_WHEAT_FARM
    "null.wav",                         // 114 SOUND_VEG_FARM
    "null.wav",                         // 115 SOUND_FIGS_FARM
    "null.wav",                         // 116 SOUND_OLIVES_FARM
    "null.wav",                         // 117 SOUND_VINES_FARM
    "null.wav",                         // 118 SOUND_MEAT_FARM
    "null.wav",                         // 119 SOUND_QUARRY
    "null.wav",                         // 120 SOUND_MINE
    "null.wav",                         // 121 SOUND_LUMBER_MILL
    "null.wav",                         // 122 SOUND_CLAY_PIT
    "null.wav",                         // 123 SOUND_WINE_WORKSHOP
    "null.wav",                         // 124 SOUND_OIL_WORKSHOP
    "null.wav",                         // 125 SOUND_WEAP_WORKSHOP
    "null.wav",                         // 126 SOUND_FURN_WORKSHOP
    "null.wav",                         // 127 SOUND_POTT_WORKSHOP
    "null.wav",                         // 128 SOUND_EMPTY_LAND1
    "null.wav",                         // 129
    "null.wav",                         // 130
    "null.wav",                         // 131
    "null.wav",                         // 132 SOUND_RIVER
    "null.wav",                         // 133 SOUND_MISSION
    "null.wav",                         // 134
    "null.wav",                         // 135
    "null.wav",                         // 136
    "null.wav",                         // 137
    "null.wav",                         // 138
    "null.wav",                         // 139
    "wavs\\Sword.wav",                  // 140 SOUND_SWORD
    "wavs\\sword_swing.wav",            // 141 SOUND_SWORD_SWING
    "wavs\\sword_light.wav",            // 142 SOUND_SWORD_LIGHT
    "wavs\\spear_attack.wav",           // 143 SOUND_SPEAR_ATTACK
    "wavs\\wolf_attack.wav",            // 144 SOUND_WOLF_ATTACK
    "wavs\\wolf_die.wav",               // 145 SOUND_WOLF_DIE
    "wavs\\Die1.wav",                   // 146 SOUND_DIE1
    "wavs\\Die2.wav",                   // 147 SOUND_DIE2
    "wavs\\Die4.wav",                   // 148 SOUND_DIE4
    "wavs\\die10.wav",                  // 149 SOUND_DIE10
    "wavs\\Die3.wav",                   // 150 SOUND_DIE3
    "wavs\\die5.wav",                   // 151 SOUND_DIE5
    "wavs\\die8.wav",                   // 152 SOUND_DIE8
    "wavs\\die9.wav",                   // 153 SOUND_DIE9
    "wavs\\sheep_die.wav",              // 154 SOUND_SHEEP_DIE
    "wavs\\zebra_die.wav",              // 155 SOUND_ZEBRA_DIE
    "wavs\\wolf_howl.wav",              // 156 SOUND_WOLF_HOWL
    "wavs\\fire_splash.wav",            // 157 SOUND_FIRE_SPLASH
    "wavs\\formation_shield.wav",       // 158 SOUND_FORMATION_SHIELD
};
// Both tables share one numbering, so an id needs no translation when this table is used instead
// of the full one. A sound is left out by putting "null.wav" in its row, never by removing the
// row: id 11 is silenced in row 10, and id 12 still finds "wavs\\axe.wav" in row 11. Outside 30 to
// 133 the two tables differ only at ids 11, 19, 21 to 23 and 25 to 27; from 134 on they are the
// same. A renamed file or a newly used id therefore has to be entered in the same row of both
// tables, or kept as "null.wav" here if it is to be left out.
static_assert(std::size(sound_effect_names_low) == SOUND_EFFECT_ROWS);
