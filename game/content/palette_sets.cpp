// The palette pairs of the sites: for each, the normal block of six palettes and six colour
// lookups, then the alternative block.
#include <iterator>

#include "game/content/site_records.h"

namespace {

// clang-format off
const PaletteSet kPaletteSets[] = {
    // pal1, normal
    {{"palettes\\angel\\eangel1.pal", "palettes\\angel\\eangel1.pal", "palettes\\angel\\green.pal", "palettes\\angel\\eangel1.pal", "palettes\\angel\\eangel1.pal", "palettes\\angel\\eangel1.pal",
      "lookups\\angel\\eangel1.xft", "lookups\\angel\\eangel1.xft", "lookups\\angel\\eangel1.xft", "lookups\\angel\\eangel1.xft", "lookups\\angel\\eangel1.xft", "lookups\\angel\\eangel1.xft"}},
    // pal1, alternative
    {{"palettes\\angel\\eangel1.pal", "palettes\\angel\\eangel1.pal", "palettes\\angel\\eangel1.pal", "palettes\\angel\\eangel1.pal", "palettes\\angel\\eangel1.pal", "palettes\\angel\\eangel1.pal",
      "lookups\\angel\\eangel1.xft", "lookups\\angel\\eangel1.xft", "lookups\\angel\\eangel1.xft", "lookups\\angel\\eangel1.xft", "lookups\\angel\\eangel1.xft", "lookups\\angel\\eangel1.xft"}},
    // pal2, normal
    {{"palettes\\angel\\eangel2.pal", "palettes\\angel\\eangel2.pal", "palettes\\angel\\eangel2a.pal", "palettes\\angel\\eangel2.pal", "palettes\\angel\\eangel2.pal", "palettes\\angel\\eangel2.pal",
      "lookups\\angel\\eangel2.xft", "lookups\\angel\\eangel2.xft", "lookups\\angel\\eangel2.xft", "lookups\\angel\\eangel2.xft", "lookups\\angel\\eangel2.xft", "lookups\\angel\\eangel2.xft"}},
    // pal2, alternative
    {{"palettes\\angel\\eangel2.pal", "palettes\\angel\\eangel2.pal", "palettes\\angel\\eangel2.pal", "palettes\\angel\\eangel2.pal", "palettes\\angel\\eangel2.pal", "palettes\\angel\\eangel2.pal",
      "lookups\\angel\\eangel2.xft", "lookups\\angel\\eangel2.xft", "lookups\\angel\\eangel2.xft", "lookups\\angel\\eangel2.xft", "lookups\\angel\\eangel2.xft", "lookups\\angel\\eangel2.xft"}},
    // pal3, normal
    {{"palettes\\peyote\\peyote1.pal", "palettes\\peyote\\peyote1.pal", "palettes\\peyote\\peyote1a.pal", "palettes\\peyote\\peyote1.pal", "palettes\\peyote\\peyote1.pal", "palettes\\peyote\\peyote1.pal",
      "lookups\\peyote\\peyote1.xft", "lookups\\peyote\\peyote1.xft", "lookups\\peyote\\peyote1.xft", "lookups\\peyote\\peyote1.xft", "lookups\\peyote\\peyote1.xft", "lookups\\peyote\\peyote1.xft"}},
    // pal3, alternative
    {{"palettes\\peyote\\peyote1.pal", "palettes\\peyote\\peyote1.pal", "palettes\\peyote\\peyote1.pal", "palettes\\peyote\\peyote1.pal", "palettes\\peyote\\peyote1.pal", "palettes\\peyote\\peyote1.pal",
      "lookups\\peyote\\peyote1.xft", "lookups\\peyote\\peyote1.xft", "lookups\\peyote\\peyote1.xft", "lookups\\peyote\\peyote1.xft", "lookups\\peyote\\peyote1.xft", "lookups\\peyote\\peyote1.xft"}},
    // pal4, normal
    {{"palettes\\rforest\\rf_night.pal", "palettes\\rforest\\rf_dawn.pal", "palettes\\rforest\\rf_day.pal", "palettes\\rforest\\rf_dusk.pal", "palettes\\rforest\\rf_cloud.pal", "palettes\\rforest\\rf_gogs.pal",
      "lookups\\rforest\\rf_night.xft", "lookups\\rforest\\rf_dawn.xft", "lookups\\rforest\\rf_day.xft", "lookups\\rforest\\rf_dusk.xft", "lookups\\rforest\\rf_cloud.xft", "lookups\\rforest\\rf_gogs.xft"}},
    // pal4, alternative
    {{"palettes\\rforest\\rf_night.pal", "palettes\\rforest\\rf_dawn.pal", "palettes\\rforest\\rf_day.pal", "palettes\\rforest\\rf_dusk.pal", "palettes\\rforest\\rf_cloud.pal", "palettes\\rforest\\rf_gogs.pal",
      "lookups\\rforest\\rf_night.xft", "lookups\\rforest\\rf_dawn.xft", "lookups\\rforest\\rf_day.xft", "lookups\\rforest\\rf_dusk.xft", "lookups\\rforest\\rf_cloud.xft", "lookups\\rforest\\rf_gogs.xft"}},
    // pal5, normal
    {{"palettes\\lifts\\rforest\\lrfnight.pal", "palettes\\lifts\\rforest\\lrfdawn.pal", "palettes\\lifts\\rforest\\lrfday.pal", "palettes\\lifts\\rforest\\lrfdusk.pal", "palettes\\lifts\\rforest\\lrfcloud.pal", "palettes\\lifts\\rforest\\lrfgogs.pal",
      "lookups\\lifts\\rforest\\lrfnight.xft", "lookups\\lifts\\rforest\\lrfdawn.xft", "lookups\\lifts\\rforest\\lrfday.xft", "lookups\\lifts\\rforest\\lrfdusk.xft", "lookups\\lifts\\rforest\\lrfcloud.xft", "lookups\\lifts\\rforest\\lrfgogs.xft"}},
    // pal5, alternative
    {{"palettes\\lifts\\rforest\\emergncy.pal", "palettes\\lifts\\rforest\\emergncy.pal", "palettes\\lifts\\rforest\\emergncy.pal", "palettes\\lifts\\rforest\\emergncy.pal", "palettes\\lifts\\rforest\\emergncy.pal", "palettes\\lifts\\rforest\\lrfgogs.pal",
      "lookups\\lifts\\rforest\\emergncy.xft", "lookups\\lifts\\rforest\\emergncy.xft", "lookups\\lifts\\rforest\\emergncy.xft", "lookups\\lifts\\rforest\\emergncy.xft", "lookups\\lifts\\rforest\\emergncy.xft", "lookups\\lifts\\rforest\\lrfgogs.xft"}},
    // pal6, normal
    {{"palettes\\lifts\\savannah\\lsnight.pal", "palettes\\lifts\\savannah\\lsdawn.pal", "palettes\\lifts\\savannah\\lsday.pal", "palettes\\lifts\\savannah\\lsdusk.pal", "palettes\\lifts\\savannah\\lscloud.pal", "palettes\\lifts\\savannah\\lsgogs.pal",
      "lookups\\lifts\\savannah\\lsnight.xft", "lookups\\lifts\\savannah\\lsdawn.xft", "lookups\\lifts\\savannah\\lsday.xft", "lookups\\lifts\\savannah\\lsdusk.xft", "lookups\\lifts\\savannah\\lscloud.xft", "lookups\\lifts\\savannah\\lsgogs.xft"}},
    // pal6, alternative
    {{"palettes\\lifts\\savannah\\emergncy.pal", "palettes\\lifts\\savannah\\emergncy.pal", "palettes\\lifts\\savannah\\emergncy.pal", "palettes\\lifts\\savannah\\emergncy.pal", "palettes\\lifts\\savannah\\emergncy.pal", "palettes\\lifts\\savannah\\lsgogs.pal",
      "lookups\\lifts\\savannah\\emergncy.xft", "lookups\\lifts\\savannah\\emergncy.xft", "lookups\\lifts\\savannah\\emergncy.xft", "lookups\\lifts\\savannah\\emergncy.xft", "lookups\\lifts\\savannah\\emergncy.xft", "lookups\\lifts\\savannah\\lsgogs.xft"}},
    // pal7, normal
    {{"palettes\\lifts\\ocean\\lonight.pal", "palettes\\lifts\\ocean\\lodawn.pal", "palettes\\lifts\\ocean\\loday.pal", "palettes\\lifts\\ocean\\lodusk.pal", "palettes\\lifts\\ocean\\locloud.pal", "palettes\\lifts\\ocean\\logogs.pal",
      "lookups\\lifts\\ocean\\lonight.xft", "lookups\\lifts\\ocean\\lodawn.xft", "lookups\\lifts\\ocean\\loday.xft", "lookups\\lifts\\ocean\\lodusk.xft", "lookups\\lifts\\ocean\\locloud.xft", "lookups\\lifts\\ocean\\logogs.xft"}},
    // pal7, alternative
    {{"palettes\\lifts\\ocean\\emergncy.pal", "palettes\\lifts\\ocean\\emergncy.pal", "palettes\\lifts\\ocean\\emergncy.pal", "palettes\\lifts\\ocean\\emergncy.pal", "palettes\\lifts\\ocean\\emergncy.pal", "palettes\\lifts\\ocean\\logogs.pal",
      "lookups\\lifts\\ocean\\emergncy.xft", "lookups\\lifts\\ocean\\emergncy.xft", "lookups\\lifts\\ocean\\emergncy.xft", "lookups\\lifts\\ocean\\emergncy.xft", "lookups\\lifts\\ocean\\emergncy.xft", "lookups\\lifts\\ocean\\logogs.xft"}},
    // pal8, normal
    {{"palettes\\lifts\\deadbiom\\ldbnight.pal", "palettes\\lifts\\deadbiom\\ldbdawn.pal", "palettes\\lifts\\deadbiom\\ldbday.pal", "palettes\\lifts\\deadbiom\\ldbdusk.pal", "palettes\\lifts\\deadbiom\\ldbcloud.pal", "palettes\\lifts\\deadbiom\\ldbgogs.pal",
      "lookups\\lifts\\deadbiom\\ldbnight.xft", "lookups\\lifts\\deadbiom\\ldbdawn.xft", "lookups\\lifts\\deadbiom\\ldbday.xft", "lookups\\lifts\\deadbiom\\ldbdusk.xft", "lookups\\lifts\\deadbiom\\ldbcloud.xft", "lookups\\lifts\\deadbiom\\ldbgogs.xft"}},
    // pal8, alternative
    {{"palettes\\lifts\\deadbiom\\emergncy.pal", "palettes\\lifts\\deadbiom\\emergncy.pal", "palettes\\lifts\\deadbiom\\emergncy.pal", "palettes\\lifts\\deadbiom\\emergncy.pal", "palettes\\lifts\\deadbiom\\emergncy.pal", "palettes\\lifts\\deadbiom\\ldbgogs.pal",
      "lookups\\lifts\\deadbiom\\emergncy.xft", "lookups\\lifts\\deadbiom\\emergncy.xft", "lookups\\lifts\\deadbiom\\emergncy.xft", "lookups\\lifts\\deadbiom\\emergncy.xft", "lookups\\lifts\\deadbiom\\emergncy.xft", "lookups\\lifts\\deadbiom\\ldbgogs.xft"}},
    // pal9, normal
    {{"palettes\\lifts\\house\\lhnight.pal", "palettes\\lifts\\house\\lhdawn.pal", "palettes\\lifts\\house\\lhday.pal", "palettes\\lifts\\house\\lhdusk.pal", "palettes\\lifts\\house\\lhcloud.pal", "palettes\\lifts\\house\\lhgogs.pal",
      "lookups\\lifts\\house\\lhnight.xft", "lookups\\lifts\\house\\lhdawn.xft", "lookups\\lifts\\house\\lhday.xft", "lookups\\lifts\\house\\lhdusk.xft", "lookups\\lifts\\house\\lhcloud.xft", "lookups\\lifts\\house\\lhgogs.xft"}},
    // pal9, alternative
    {{"palettes\\lifts\\house\\emergncy.pal", "palettes\\lifts\\house\\emergncy.pal", "palettes\\lifts\\house\\emergncy.pal", "palettes\\lifts\\house\\emergncy.pal", "palettes\\lifts\\house\\emergncy.pal", "palettes\\lifts\\house\\lhgogs.pal",
      "lookups\\lifts\\house\\emergncy.xft", "lookups\\lifts\\house\\emergncy.xft", "lookups\\lifts\\house\\emergncy.xft", "lookups\\lifts\\house\\emergncy.xft", "lookups\\lifts\\house\\emergncy.xft", "lookups\\lifts\\house\\lhgogs.xft"}},
    // pal10, normal
    {{"palettes\\savannah\\s_night.pal", "palettes\\savannah\\s_dawn.pal", "palettes\\savannah\\s_day.pal", "palettes\\savannah\\s_dusk.pal", "palettes\\savannah\\s_cloud.pal", "palettes\\savannah\\s_gogs.pal",
      "lookups\\savannah\\s_night.xft", "lookups\\savannah\\s_dawn.xft", "lookups\\savannah\\s_day.xft", "lookups\\savannah\\s_dusk.xft", "lookups\\savannah\\s_cloud.xft", "lookups\\savannah\\s_gogs.xft"}},
    // pal10, alternative
    {{"palettes\\savannah\\s_night.pal", "palettes\\savannah\\s_dawn.pal", "palettes\\savannah\\s_day.pal", "palettes\\savannah\\s_dusk.pal", "palettes\\savannah\\s_cloud.pal", "palettes\\savannah\\s_gogs.pal",
      "lookups\\savannah\\s_night.xft", "lookups\\savannah\\s_dawn.xft", "lookups\\savannah\\s_day.xft", "lookups\\savannah\\s_dusk.xft", "lookups\\savannah\\s_cloud.xft", "lookups\\savannah\\s_gogs.xft"}},
    // pal11, normal
    {{"palettes\\savannah\\baobab\\b_night.pal", "palettes\\savannah\\baobab\\b_dawn.pal", "palettes\\savannah\\baobab\\b_day.pal", "palettes\\savannah\\baobab\\b_dusk.pal", "palettes\\savannah\\baobab\\b_cloud.pal", "palettes\\savannah\\baobab\\b_gogs.pal",
      "lookups\\savannah\\baobab\\b_night.xft", "lookups\\savannah\\baobab\\b_dawn.xft", "lookups\\savannah\\baobab\\b_day.xft", "lookups\\savannah\\baobab\\b_dusk.xft", "lookups\\savannah\\baobab\\b_cloud.xft", "lookups\\savannah\\baobab\\b_gogs.xft"}},
    // pal11, alternative
    {{"palettes\\savannah\\baobab\\b_night.pal", "palettes\\savannah\\baobab\\b_dawn.pal", "palettes\\savannah\\baobab\\b_day.pal", "palettes\\savannah\\baobab\\b_dusk.pal", "palettes\\savannah\\baobab\\b_cloud.pal", "palettes\\savannah\\baobab\\b_gogs.pal",
      "lookups\\savannah\\baobab\\b_night.xft", "lookups\\savannah\\baobab\\b_dawn.xft", "lookups\\savannah\\baobab\\b_day.xft", "lookups\\savannah\\baobab\\b_dusk.xft", "lookups\\savannah\\baobab\\b_cloud.xft", "lookups\\savannah\\baobab\\b_gogs.xft"}},
    // pal12, normal
    {{"palettes\\ocean\\o_night.pal", "palettes\\ocean\\o_dawn.pal", "palettes\\ocean\\o_day.pal", "palettes\\ocean\\o_dusk.pal", "palettes\\ocean\\o_cloud.pal", "palettes\\ocean\\o_gogs.pal",
      "lookups\\ocean\\o_night.xft", "lookups\\ocean\\o_dawn.xft", "lookups\\ocean\\o_day.xft", "lookups\\ocean\\o_dusk.xft", "lookups\\ocean\\o_cloud.xft", "lookups\\ocean\\o_gogs.xft"}},
    // pal12, alternative
    {{"palettes\\ocean\\o_night.pal", "palettes\\ocean\\o_dawn.pal", "palettes\\ocean\\o_day.pal", "palettes\\ocean\\o_dusk.pal", "palettes\\ocean\\o_cloud.pal", "palettes\\ocean\\o_gogs.pal",
      "lookups\\ocean\\o_night.xft", "lookups\\ocean\\o_dawn.xft", "lookups\\ocean\\o_day.xft", "lookups\\ocean\\o_dusk.xft", "lookups\\ocean\\o_cloud.xft", "lookups\\ocean\\o_gogs.xft"}},
    // pal13, normal
    {{"palettes\\undersea\\w_night.pal", "palettes\\undersea\\w_dawn.pal", "palettes\\undersea\\w_day.pal", "palettes\\undersea\\w_dusk.pal", "palettes\\undersea\\w_cloud.pal", "palettes\\undersea\\w_gogs.pal",
      "lookups\\undersea\\w_night.xft", "lookups\\undersea\\w_dawn.xft", "lookups\\undersea\\w_day.xft", "lookups\\undersea\\w_dusk.xft", "lookups\\undersea\\w_cloud.xft", "lookups\\undersea\\w_gogs.xft"}},
    // pal13, alternative
    {{"palettes\\undersea\\w_night.pal", "palettes\\undersea\\w_dawn.pal", "palettes\\undersea\\w_day.pal", "palettes\\undersea\\w_dusk.pal", "palettes\\undersea\\w_cloud.pal", "palettes\\undersea\\w_gogs.pal",
      "lookups\\undersea\\w_night.xft", "lookups\\undersea\\w_dawn.xft", "lookups\\undersea\\w_day.xft", "lookups\\undersea\\w_dusk.xft", "lookups\\undersea\\w_cloud.xft", "lookups\\undersea\\w_gogs.xft"}},
    // pal14, normal
    {{"palettes\\deadBiom\\db_night.pal", "palettes\\deadBiom\\db_dawn.pal", "palettes\\deadBiom\\db_day.pal", "palettes\\deadBiom\\db_dusk.pal", "palettes\\deadBiom\\db_cloud.pal", "palettes\\deadBiom\\db_gogs.pal",
      "lookups\\deadBiom\\db_night.xft", "lookups\\deadBiom\\db_dawn.xft", "lookups\\deadBiom\\db_day.xft", "lookups\\deadBiom\\db_dusk.xft", "lookups\\deadBiom\\db_cloud.xft", "lookups\\deadBiom\\db_gogs.xft"}},
    // pal14, alternative
    {{"palettes\\deadBiom\\hb_night.pal", "palettes\\deadBiom\\db_dawn.pal", "palettes\\deadBiom\\db_day.pal", "palettes\\deadBiom\\db_dusk.pal", "palettes\\deadBiom\\db_cloud.pal", "palettes\\deadBiom\\db_gogs.pal",
      "lookups\\deadBiom\\hb_night.xft", "lookups\\deadBiom\\db_dawn.xft", "lookups\\deadBiom\\db_day.xft", "lookups\\deadBiom\\db_dusk.xft", "lookups\\deadBiom\\db_cloud.xft", "lookups\\deadBiom\\db_gogs.xft"}},
    // pal15, normal
    {{"palettes\\clubeden\\ce_night.pal", "palettes\\clubeden\\ce_dawn.pal", "palettes\\clubeden\\ce_day.pal", "palettes\\clubeden\\ce_dusk.pal", "palettes\\clubeden\\ce_cloud.pal", "palettes\\clubeden\\ce_gogs.pal",
      "lookups\\clubeden\\ce_night.xft", "lookups\\clubeden\\ce_dawn.xft", "lookups\\clubeden\\ce_day.xft", "lookups\\clubeden\\ce_dusk.xft", "lookups\\clubeden\\ce_cloud.xft", "lookups\\clubeden\\ce_gogs.xft"}},
    // pal15, alternative
    {{"palettes\\clubeden\\lights\\ce_night.pal", "palettes\\clubeden\\lights\\ce_dawn.pal", "palettes\\clubeden\\lights\\ce_day.pal", "palettes\\clubeden\\lights\\ce_dusk.pal", "palettes\\clubeden\\lights\\ce_cloud.pal", "palettes\\clubeden\\lights\\ce_gogs.pal",
      "lookups\\clubeden\\lights\\ce_night.xft", "lookups\\clubeden\\lights\\ce_dawn.xft", "lookups\\clubeden\\lights\\ce_day.xft", "lookups\\clubeden\\lights\\ce_dusk.xft", "lookups\\clubeden\\lights\\ce_cloud.xft", "lookups\\clubeden\\lights\\ce_gogs.xft"}},
    // pal16, normal
    {{"palettes\\clubeden\\ce_night.pal", "palettes\\clubeden\\ce_dawn.pal", "palettes\\clubeden\\ce_day.pal", "palettes\\clubeden\\ce_dusk.pal", "palettes\\clubeden\\ce_cloud.pal", "palettes\\clubeden\\ce_gogs.pal",
      "lookups\\clubeden\\ce_night.xft", "lookups\\clubeden\\ce_dawn.xft", "lookups\\clubeden\\ce_day.xft", "lookups\\clubeden\\ce_dusk.xft", "lookups\\clubeden\\ce_cloud.xft", "lookups\\clubeden\\ce_gogs.xft"}},
    // pal16, alternative
    {{"palettes\\clubeden\\ce_night.pal", "palettes\\clubeden\\ce_dawn.pal", "palettes\\clubeden\\ce_day.pal", "palettes\\clubeden\\ce_dusk.pal", "palettes\\clubeden\\ce_cloud.pal", "palettes\\clubeden\\ce_gogs.pal",
      "lookups\\clubeden\\ce_night.xft", "lookups\\clubeden\\ce_dawn.xft", "lookups\\clubeden\\ce_day.xft", "lookups\\clubeden\\ce_dusk.xft", "lookups\\clubeden\\ce_cloud.xft", "lookups\\clubeden\\ce_gogs.xft"}},
    // pal17, normal
    {{"palettes\\house\\house\\h_night.pal", "palettes\\house\\house\\h_dawn.pal", "palettes\\house\\house\\h_day.pal", "palettes\\house\\house\\h_dusk.pal", "palettes\\house\\house\\h_cloud.pal", "palettes\\house\\house\\h_gogs.pal",
      "lookups\\house\\house\\h_night.xft", "lookups\\house\\house\\h_dawn.xft", "lookups\\house\\house\\h_day.xft", "lookups\\house\\house\\h_dusk.xft", "lookups\\house\\house\\h_cloud.xft", "lookups\\house\\house\\h_gogs.xft"}},
    // pal17, alternative
    {{"palettes\\house\\house\\h_night.pal", "palettes\\house\\house\\h_dawn.pal", "palettes\\house\\house\\h_day.pal", "palettes\\house\\house\\h_dusk.pal", "palettes\\house\\house\\h_cloud.pal", "palettes\\house\\house\\h_gogs.pal",
      "lookups\\house\\house\\h_night.xft", "lookups\\house\\house\\h_dawn.xft", "lookups\\house\\house\\h_day.xft", "lookups\\house\\house\\h_dusk.xft", "lookups\\house\\house\\h_cloud.xft", "lookups\\house\\house\\h_gogs.xft"}},
    // pal18, normal
    {{"palettes\\house\\command\\h_night.pal", "palettes\\house\\command\\h_dawn.pal", "palettes\\house\\command\\h_day.pal", "palettes\\house\\command\\h_dusk.pal", "palettes\\house\\command\\h_cloud.pal", "palettes\\house\\command\\h_gogs.pal",
      "lookups\\house\\command\\h_night.xft", "lookups\\house\\command\\h_dawn.xft", "lookups\\house\\command\\h_day.xft", "lookups\\house\\command\\h_dusk.xft", "lookups\\house\\command\\h_cloud.xft", "lookups\\house\\command\\h_gogs.xft"}},
    // pal18, alternative
    {{"palettes\\house\\command\\h_night.pal", "palettes\\house\\command\\h_dawn.pal", "palettes\\house\\command\\h_day.pal", "palettes\\house\\command\\h_dusk.pal", "palettes\\house\\command\\h_cloud.pal", "palettes\\house\\command\\h_gogs.pal",
      "lookups\\house\\command\\h_night.xft", "lookups\\house\\command\\h_dawn.xft", "lookups\\house\\command\\h_day.xft", "lookups\\house\\command\\h_dusk.xft", "lookups\\house\\command\\h_cloud.xft", "lookups\\house\\command\\h_gogs.xft"}},
    // pal19, normal
    {{"palettes\\house\\health\\h_night.pal", "palettes\\house\\health\\h_dawn.pal", "palettes\\house\\health\\h_day.pal", "palettes\\house\\health\\h_dusk.pal", "palettes\\house\\health\\h_cloud.pal", "palettes\\house\\health\\h_gogs.pal",
      "lookups\\house\\health\\h_night.xft", "lookups\\house\\health\\h_dawn.xft", "lookups\\house\\health\\h_day.xft", "lookups\\house\\health\\h_dusk.xft", "lookups\\house\\health\\h_cloud.xft", "lookups\\house\\health\\h_gogs.xft"}},
    // pal19, alternative
    {{"palettes\\house\\health\\h_night.pal", "palettes\\house\\health\\h_dawn.pal", "palettes\\house\\health\\h_day.pal", "palettes\\house\\health\\h_dusk.pal", "palettes\\house\\health\\h_cloud.pal", "palettes\\house\\health\\h_gogs.pal",
      "lookups\\house\\health\\h_night.xft", "lookups\\house\\health\\h_dawn.xft", "lookups\\house\\health\\h_day.xft", "lookups\\house\\health\\h_dusk.xft", "lookups\\house\\health\\h_cloud.xft", "lookups\\house\\health\\h_gogs.xft"}},
    // pal20, normal
    {{"palettes\\house\\ph9\\night.pal", "palettes\\house\\ph9\\dawn.pal", "palettes\\house\\ph9\\day.pal", "palettes\\house\\ph9\\dusk.pal", "palettes\\house\\ph9\\cloud.pal", "palettes\\house\\ph9\\gogs.pal",
      "lookups\\house\\ph9\\night.xft", "lookups\\house\\ph9\\dawn.xft", "lookups\\house\\ph9\\day.xft", "lookups\\house\\ph9\\dusk.xft", "lookups\\house\\ph9\\cloud.xft", "lookups\\house\\ph9\\gogs.xft"}},
    // pal20, alternative
    {{"palettes\\house\\ph9\\night.pal", "palettes\\house\\ph9\\dawn.pal", "palettes\\house\\ph9\\day.pal", "palettes\\house\\ph9\\dusk.pal", "palettes\\house\\ph9\\cloud.pal", "palettes\\house\\ph9\\gogs.pal",
      "lookups\\house\\ph9\\night.xft", "lookups\\house\\ph9\\dawn.xft", "lookups\\house\\ph9\\day.xft", "lookups\\house\\ph9\\dusk.xft", "lookups\\house\\ph9\\cloud.xft", "lookups\\house\\ph9\\gogs.xft"}},
    // pal21, normal
    {{"palettes\\house\\ph13\\night.pal", "palettes\\house\\ph13\\dawn.pal", "palettes\\house\\ph13\\day.pal", "palettes\\house\\ph13\\dusk.pal", "palettes\\house\\ph13\\cloud.pal", "palettes\\house\\ph13\\gogs.pal",
      "lookups\\house\\ph13\\night.xft", "lookups\\house\\ph13\\dawn.xft", "lookups\\house\\ph13\\day.xft", "lookups\\house\\ph13\\dusk.xft", "lookups\\house\\ph13\\cloud.xft", "lookups\\house\\ph13\\gogs.xft"}},
    // pal21, alternative
    {{"palettes\\house\\ph13\\night.pal", "palettes\\house\\ph13\\dawn.pal", "palettes\\house\\ph13\\day.pal", "palettes\\house\\ph13\\dusk.pal", "palettes\\house\\ph13\\cloud.pal", "palettes\\house\\ph13\\gogs.pal",
      "lookups\\house\\ph13\\night.xft", "lookups\\house\\ph13\\dawn.xft", "lookups\\house\\ph13\\day.xft", "lookups\\house\\ph13\\dusk.xft", "lookups\\house\\ph13\\cloud.xft", "lookups\\house\\ph13\\gogs.xft"}},
    // pal22, normal
    {{"palettes\\house\\ph17\\h_night.pal", "palettes\\house\\ph17\\h_dawn.pal", "palettes\\house\\ph17\\h_day.pal", "palettes\\house\\ph17\\h_dusk.pal", "palettes\\house\\ph17\\h_cloud.pal", "palettes\\house\\ph17\\h_gogs.pal",
      "lookups\\house\\ph17\\h_night.xft", "lookups\\house\\ph17\\h_dawn.xft", "lookups\\house\\ph17\\h_day.xft", "lookups\\house\\ph17\\h_dusk.xft", "lookups\\house\\ph17\\h_cloud.xft", "lookups\\house\\ph17\\h_gogs.xft"}},
    // pal22, alternative
    {{"palettes\\house\\ph17\\h_night.pal", "palettes\\house\\ph17\\h_dawn.pal", "palettes\\house\\ph17\\h_day.pal", "palettes\\house\\ph17\\h_dusk.pal", "palettes\\house\\ph17\\h_cloud.pal", "palettes\\house\\ph17\\h_gogs.pal",
      "lookups\\house\\ph17\\h_night.xft", "lookups\\house\\ph17\\h_dawn.xft", "lookups\\house\\ph17\\h_day.xft", "lookups\\house\\ph17\\h_dusk.xft", "lookups\\house\\ph17\\h_cloud.xft", "lookups\\house\\ph17\\h_gogs.xft"}},
    // pal23, normal
    {{"palettes\\basement\\b_day.pal", "palettes\\basement\\b_day.pal", "palettes\\basement\\b_day.pal", "palettes\\basement\\b_day.pal", "palettes\\basement\\b_day.pal", "palettes\\basement\\b_gogs.pal",
      "lookups\\basement\\b_day.xft", "lookups\\basement\\b_day.xft", "lookups\\basement\\b_day.xft", "lookups\\basement\\b_day.xft", "lookups\\basement\\b_day.xft", "lookups\\basement\\b_gogs.xft"}},
    // pal23, alternative
    {{"palettes\\basement\\emergncy.pal", "palettes\\basement\\emergncy.pal", "palettes\\basement\\emergncy.pal", "palettes\\basement\\emergncy.pal", "palettes\\basement\\emergncy.pal", "palettes\\basement\\b_gogs.pal",
      "lookups\\basement\\emergncy.xft", "lookups\\basement\\emergncy.xft", "lookups\\basement\\emergncy.xft", "lookups\\basement\\emergncy.xft", "lookups\\basement\\emergncy.xft", "lookups\\basement\\b_gogs.xft"}},
    // pal24, normal
    {{"palettes\\airpipes\\airpipe.pal", "palettes\\airpipes\\airpipe.pal", "palettes\\airpipes\\airpipe.pal", "palettes\\airpipes\\airpipe.pal", "palettes\\airpipes\\airpipe.pal", "palettes\\airpipes\\gog.pal",
      "lookups\\airpipes\\airpipe.xft", "lookups\\airpipes\\airpipe.xft", "lookups\\airpipes\\airpipe.xft", "lookups\\airpipes\\airpipe.xft", "lookups\\airpipes\\airpipe.xft", "lookups\\airpipes\\airpipe.xft"}},
    // pal24, alternative
    {{"palettes\\airpipes\\airpipe.pal", "palettes\\airpipes\\airpipe.pal", "palettes\\airpipes\\airpipe.pal", "palettes\\airpipes\\airpipe.pal", "palettes\\airpipes\\airpipe.pal", "palettes\\airpipes\\gog.pal",
      "lookups\\airpipes\\airpipe.xft", "lookups\\airpipes\\airpipe.xft", "lookups\\airpipes\\airpipe.xft", "lookups\\airpipes\\airpipe.xft", "lookups\\airpipes\\airpipe.xft", "lookups\\airpipes\\airpipe.xft"}},
};
// clang-format on

}  // namespace

// Turns a one-based palette number into a pointer to the first of two neighbouring table entries:
// the result at index 0 is the normal block and at index 1 the alternative one. Nothing in the
// return type says that two entries follow, so a caller has to know it and must not step past
// index 1, where the next number's pair begins or the table ends. The number is matched by
// position alone; the pal labels in the table are only comments, so inserting, removing or
// swapping a pair renumbers the ones after it. The entries are constant with static storage, so
// the pointer stays valid and is not to be freed.
const PaletteSet* PalettePair(int n)
{
    // Numbers outside the table give null, so callers must test the result before using it. The
    // lower test is what stops 0: doubled it is still 0, which passes the size test and would lead
    // to index -2 below. The upper test compares twice the number with the entry count, so that
    // both halves of the pair must exist. With the 48 entries here, 24 gives 48 and is accepted,
    // while 25 gives 50 and is refused. A lone normal block added at the end would stay
    // unreachable, since 50 also exceeds 49. The limit follows the table's size, so a new pair
    // needs no change here.
    if (n < 1 || static_cast<size_t>(2 * n) > std::size(kPaletteSets)) return nullptr;
    // Each number takes up two entries and numbering starts at 1, hence the subtraction before
    // doubling: 1 gives index 0, 5 gives index 8 with its alternative at 9, and 24 gives 46 with
    // its alternative at 47, the last entry. This holds only while every pair stays complete and
    // in normal, alternative order. One missing block would shift all later entries by one, and
    // the function would then return an alternative block as if it were the normal one, without
    // any error.
    return &kPaletteSets[2 * (n - 1)];
}
