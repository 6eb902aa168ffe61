// The UI's archives that the build draws and packs into the factory data set, read as the UI reads
// them: through the file access of a fresh machine root, which serves them from the factory data
// set, the ZIP container and the GUI kit's own picture converters.
#include "persistence/PLA/CZIPFileHandler.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "platform/FactoryFiles.h"
#include "platform/testsupport/BuildPaths.h"
#include "serialisation/SERI/IFileContainer.h"
#include "ui/UICUtil/tests/UicUtilPictureDecode.h"
#include "ui/UUIWin32/tests/UuiWinTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ResourceArchiveCase {
    const char* archive;
    std::set<std::string> members;
};

// The pictures that carry a word (not a number, a unit or a name): each language archive has its
// own copy, drawn alike with the language's word, and no shared archive has one, so that the
// picture lookup shows every such word in the chosen language.
constexpr const char* kWordPictures[] = {"advice_buttonhole.png",
                                         "advice_cotton.png",
                                         "advice_denim.png",
                                         "advice_hem.png",
                                         "advice_jersey.png",
                                         "advice_seam.png",
                                         "balance.png",
                                         "buttonebybigsave.png",
                                         "buttonfolderdelete.png",
                                         "buttonfolderloadebynew.png",
                                         "buttonfolderloadswgcombi.png",
                                         "buttonfolderloadswgsingle.png",
                                         "buttonfoldersave.png",
                                         "buttonhole_length.png",
                                         "buttonhole_width.png",
                                         "buttonslauto.png",
                                         "calibratelmsfoot.png",
                                         "calloutrelocatehoop.png",
                                         "calloutselectfoot.png",
                                         "clean.png",
                                         "eby_cut_between_colors.png",
                                         "eby_cut_securing.png",
                                         "eby_delete_memory_stick.png",
                                         "eby_delete_my_designs.png",
                                         "ebytabcolor.png",
                                         "ebytabedit.png",
                                         "ebytabfolder.png",
                                         "ebytabstitch.png",
                                         "ebytieupstitches.png",
                                         "embroiderymodule.png",
                                         "ext_button_pattern_end.png",
                                         "ext_button_threadcutter.png",
                                         "eye.png",
                                         "eye_close.png",
                                         "eye_open.png",
                                         "fabric_thickness.png",
                                         "feeddogdown.png",
                                         "feeddogup.png",
                                         "footlift_control.png",
                                         "kvd_calibrate_buttonhole_foot.png",
                                         "kvd_delete_user_data.png",
                                         "kvd_fatal_error.png",
                                         "kvd_reset_settings_text.png",
                                         "kvd_update_software.png",
                                         "kvd_welcome_text.png",
                                         "languages.png",
                                         "lcd.png",
                                         "longstitch.png",
                                         "lower_bobbin_empty.png",
                                         "maintenance_service.png",
                                         "needle_type_embroidery.png",
                                         "needle_type_jeans.png",
                                         "needle_type_leather.png",
                                         "needle_type_stretch.png",
                                         "needle_type_universal.png",
                                         "off.png",
                                         "on.png",
                                         "packposition.png",
                                         "page_curl.png",
                                         "patterndensity.png",
                                         "patternelongation.png",
                                         "presser_foot_buttonhole.png",
                                         "presserfootpressure.png",
                                         "recording.png",
                                         "reset_all.png",
                                         "reset_naehen.png",
                                         "reset_sticken.png",
                                         "restoresettingsfromusb.png",
                                         "savesettingstousb.png",
                                         "securingatendfunction.png",
                                         "security.png",
                                         "securityalerted.png",
                                         "select_function.png",
                                         "select_stitch.png",
                                         "selecteby.png",
                                         "selectsewsinglemode.png",
                                         "settings_reset.png",
                                         "settings_save.png",
                                         "sewcombiall.png",
                                         "stitchcategory_buttonhole.png",
                                         "stitchcategory_practical.png",
                                         "swg_cutting_space_length.png",
                                         "swg_cutting_space_width.png",
                                         "swg_darning_stitch.png",
                                         "swg_delete_personal_program.png",
                                         "swg_permanent_reverse.png",
                                         "threadtensionicon.png",
                                         "touch_calibration.png",
                                         "zrl_fabric_moved_too_fast.png"};

// The same word in English and German: these copies may be alike byte for byte.
// The thread monitors' switch and empty-bobbin pictures are drawn, not worded, in both languages.
constexpr const char* kSameWordPictures[] = {
    "advice_jersey.png",     "buttonslauto.png",        "eye_close.png",
    "eye_open.png",          "lower_bobbin_empty.png",  "maintenance_service.png",
    "needle_type_jeans.png", "needle_type_stretch.png", "needle_type_universal.png"};

// The member's whole content, read through the container.
std::string archiveMemberBytes(SERI::IFileContainer& container, const std::string& member)
{
    SERI::IFileContainer::ReaderPtr reader = container.openMember(member);
    if (reader.isNull()) {
        return {};
    }
    std::string bytes;
    char buffer[4096];
    while (true) {
        const std::uint32_t read = reader->read(buffer, sizeof buffer);
        bytes.append(buffer, read);
        if (read < sizeof buffer) {
            break;
        }
    }
    return bytes;
}

// The targets of the page's links (href="...").
std::vector<std::string> pageLinks(const std::string& page)
{
    std::vector<std::string> links;
    const std::string key = "href=\"";
    for (std::size_t at = page.find(key); at != std::string::npos; at = page.find(key, at + 1)) {
        const std::size_t start = at + key.size();
        links.push_back(page.substr(start, page.find('"', start) - start));
    }
    return links;
}

class UicUtilResourceArchives : public ::testing::Test {
protected:
    void SetUp() override { platform::setFactoryDataFolder(kvdtest::factoryDataDir()); }
    void TearDown() override
    {
        zips.reset();
        platform::setFactoryDataFolder("");
    }

    uuiwintest::OsServices services;
    fsatest::MachineFilesRoot root{"uiarchives"};
    std::unique_ptr<PLA::CZIPFileHandler> zips = std::make_unique<PLA::CZIPFileHandler>();
};

TEST_F(UicUtilResourceArchives, EveryArchiveListsItsMembersAndEveryPictureDecodes)
{
    const std::set<std::string> skin = {
        "skin_preview.png",
        "wallpapertexture01.png",
        "wallpapertexture02.png",
        "wallpapertexture03.png",
        "wallpapertexturesmall01.png",
        "wallpapertexturesmall02.png",
        "wallpapertexturesmall03.png",
    };
    ResourceArchiveCase cases[] = {
        {"ui_graphics.zip",
         {"hourglass_small.png", "play_movie.png", "pause_movie.png", "pressed_feedback.png", "forbiddenfootrange.png",
          "sew_penetration_marker.png", "swgbackground.png", "animation_100.png", "locked.png", "esc.png",
          "scrollup.png", "scroll_up_disabled.png", "scrolldown.png", "scroll_down_disabled.png",
          "next_page_enabled.png", "next_page_disabled.png", "previous_page_enabled.png", "previous_page_disabled.png",
          "zrl_upda.png",
          // The context help.
          "contexthelp.png", "sw_knob_sl_knob.png", "scrollleftenabled.png", "scrollleftdisabled.png",
          "scrollrightenabled.png", "scrollrightdisabled.png",
          // The message box: its frame and simple cards (the cancel picture serves the context help too).
          "button_ok.png", "button_cancel.png", "arrow_small_right.png", "trashcan_opened.png", "trashcan_cap.png",
          "edit.png",
          // The message box: keyboard and keypad cards.
          "buttonkeyboardnormal.png", "buttonkeyboardspacenormal.png", "buttonkeyboardtext.png", "backspace.png",
          "buttonnormal.png", "buttonsel2.png", "buttonalphabetnormal.png", "buttonalphabetsel.png",
          "findbynumbersel.png", "selectionbynumber.png",
          // The message box: its initial-setup card.
          "scrollupenabled.png", "scrollupdisabled.png", "scrolldownenabled.png", "scrolldowndisabled.png",
          "eby_color_big.png", "button70normal.png", "button70sel2.png",
          // The violated-conditions pop-up.
          "exclamation.png", "arrow_small_up.png", "arrow_small_down.png", "presserfoot_big.png", "animation_200.png",
          "animation_201.png", "animation_50.png", "animation_61.png", "animation_25.png", "animation_80.png",
          "animation_47.png", "animation_12.png", "animation_40.png", "animation_53.png", "animation_48.png",
          "animation_54.png", "animation_103.png", "animation_59.png", "animation_36.png",
          "repositiontotiberhoopupper.png", "repositiontotiberhoopmiddle.png", "repositiontotiberhooplower.png",
          "presserfootfitsnottooptic.png", "zrlfoot.png", "upperthreadmonitor1.png", "upperthreadmonitor2.png",
          "stitch_plate_cut.png", "smile.png", "quindarelhoops.png", "presserfoot_crystal.png", "presserfoot_paint.png",
          "lunethoop_info.png", "tiberhoop_info.png", "corvohoop_info.png",
          // The maintenance window.
          "maintenance_lubrication.png", "as1-e.png", "ok.png", "exclamation.png", "service.png", "dealerdata.png",
          "dealerfirstname.png", "dealerlastname.png", "dealertelephonenumber.png", "dealermobilenumber.png",
          // The clock window.
          "watch_small.png", "clock.png", "plus.png", "minus.png", "pm-am_24.png", "clock_alarm0.png",
          "clock_alarm1.png", "clock_alarm2.png", "knobstitchwidth.png", "knobstitchlength.png",
          // The welcome window.
          "kvd_tolvane.png", "needle.png", // The bobbin-winder speed window.
          "dialog.png", "bobbin_winding.png", "gaugh.png", "undodisabled.png", "buttonsel.png", "slider.png",
          "slider_indicator.png",
          // The sewing window, and the factory presser feet of its recommendation and lists.
          "buttonsl2normal.png", "lock.png", "patternend1-9.png", "stitchlengthicon.png", "quickreverserequested1.png",
          "quickreverserequested2.png", "fabric_fuss_single_5mm.png", "lmricon.png", "buttonsw2normal.png",
          "patternbeginbig.png", "pattern_end.png", "needledown_small.png", "needleup_small.png",
          "fabric_fuss_single_9mm.png", "manualbuttonhole.png", "buttonslauto123.png", "stitchcounter.png",
          "tapering_length.png", "scrolluptopenabled.png", "scrolluptopdisabled.png", "scrolldownbottomenabled.png",
          "scrolldownbottomdisabled.png", "presserfoot_small.png", "stitchinfocombi.png", "i_big.png", "i_big_sel.png",
          "i_big_alert.png", "buttonlistsinglenormal.png", "buttonlistsinglesel.png", "buttonfolder.png",
          "buttonbignormal.png", "forbidden.png", "buttonbigsel.png", "sewtab1.png", "tab_directoryup.png",
          "sewtab2.png", "sewtab3.png", "sewtab4.png", "sewtab5.png", "sewtab6.png", "stitchcategory_decorative.png",
          "stitchcategory_alphabet.png", "stitchcategory_personal.png", "sewcombi2.png", "sewcombi2sel.png",
          "buttonnormalsmall.png", "delete.png", "upperlowercase.png", "loweruppercase.png", "sewidialog.png",
          "mirrorleft-right.png", "mirrorup-down.png", "buttonalert.png", "securingfunction.png", "sewcombiadd.png",
          "patternsize12.png", "patternsize22.png", "patternsize13.png", "patternsize23.png", "patternsize33.png",
          "radio_on.png", "radio_off.png", "stitchcounterauto.png", "back.png", "i_small.png", "i_small_sel.png",
          "i_small_alert.png", "height.png", "buttonlistcombinormal.png", "buttonlistcombisel.png", "lmr_slider.png",
          "calloutbottom1.png", "calloutbottom1sel.png", "slider_indicator_transparent.png", "threadtensionoffset.png",
          "slider_threadtension.png", "thread_tension_card8.png", "thread_tension_card7.png",
          "thread_tension_card6.png", "thread_tension_card5.png", "thread_tension_card4.png",
          "thread_tension_card3.png", "thread_tension_card2.png", "thread_tension_card1.png", "calloutright1.png",
          "calloutright1sel.png", "button70sel.png", "button60normal.png", "button60sel.png", "presserfoot.png",
          "attachfootarrow.png", "lmsbutton.png", "sliderv.png", "buttonresetvalue.png", "sw_slider5.png",
          "sw_slider9.png", "sl_slider.png", "balancebackground.png", "subdivision.png", "subdivider.png",
          "feeddogbutton.png", "presserfootup.png", "buttonlistcombisave.png", "buttonlistcombisaveshadow.png",
          "store.png", "buttonlistsinglesave.png", "buttonlistsinglesaveshadow.png", "presser_foot_1c.png",
          "presser_foot_1d.png", "presser_foot_20.png", "presser_foot_3a.png", "presser_foot_42.png",
          // The simulation window.
          "sim_panel.png", "sim_led_green.png", "sim_led_red.png", "sim_presser_foot.png", "sim_needle_bar.png",
          "sim_fabric.png", "sim_fabric_green.png", "sim_foot_sole.png", "sim_hoop_button.png",
          "sim_hoop_button_sel.png", "sim_save.png", "sim_save_small.gif", "sim_round.png", "sim_round_sel.png",
          "sim_feeddog.png", "sim_bobbin.png", "sim_threadless.png", "sim_question.png", "sim_module.png",
          "sim_foot_control.png", "sim_foot_control_down.png", "sim_foot_button.png", "sim_foot_button_sel.png",
          "sim_foot_standard.png", "sim_foot_zrl.png", "sim_terminate.png", "sim_hoop_13.png", "sim_hoop_5.png",
          "sim_hoop_15.png", "sim_hoop_9.png", "sim_hoop_10.png", "sim_mark_left.png", "sim_mark_centre.png",
          // The sewing-advice window.
          "ventoria.png", "standardneedle.png", "eby_bobbin.png", "beilaufgarn.png", "einlage.png",
          // The hoop selection.
          "smallhoop.png", "middlehoop.png", "largehoop.png", "tiberhoop.png", "corvohoop.png", "park_module.png",
          "eby_module_to_bobbin_change_position.png",
          // The sewing window's needle and stitch-plate page and presser-foot page.
          "needle_standard.png", "needle_twin.png", "needle_punch.png", "stitch_plate_standard.png",
          "stitch_plate_straight.png", "stitch_plate_step_cut.png", "stitch_plate_punch.png", "presser_foot_21e.png",
          "presser_foot_22e.png",
          // The service window.
          "as0-1.png", "as0-2.png", "as0-3.png", "as0-4.png", "as0-5.png", "src_signals.png", "t3series_silver.png",
          "sb.png", "pfp.png", "tt.png", "ufy.png", "winkel.png", "spu.png", "sl.png", "sm.png", "src_beltx.png",
          // The embroidery window.
          "buttonebybignormal.png", "buttonebybigsel.png", "buttonebyfolder.png", "buttonfolderup.png",
          "buttondevicenormal.png", "machine.png", "buttondevicesel.png", "memorystick.png", "eby_color.png",
          "lower_thread.png", "monochromedesign.png", "eby_move_hoop_fast1.png", "eby_move_hoop_fast2.png",
          "middlehoop_big.png", "headbuttons.png", "fingerpointer.png", "ssu_start1.png", "checkhoop.png",
          "movehooptodesigncenter.png", "as6-h2.png", "as6-h4.png", "as6-h8.png", "as6-h10.png", "buttonskew.png",
          "src_3c9.png", "centerhoophorizontal.png", "kvd_free_capacity.png", "bottombar.png", "stitchoffset.png",
          "eby_cut_on_trim_function.png", "ebystitch.png", "buttonhoopnormal.png", "buttonhoopsel.png",
          "smallhoop_info.png", "middlehoop_info.png", "cutting_tool_1.png", "cutting_tool_2.png", "cutting_tool_3.png",
          "cutting_tool_4.png", "quindarelpen.png", "folder.png", "movehoop.png", "ebybasting.png",
          "ebybastinghoop.png", "splitstitch.png", "stitchdensity.png", "stitchsettings.png", "buttonebybigdelete.png",
          "eby_endless_embroidery.png", "eby_endless_gapy.png", "eby_endless_fit_hoop.png", "as6-h3.png", "as6-h7.png",
          "as6-h9.png", "as6-h5.png", "arrow_up_enabled.png", "zoom_in.png", "arrow_right_enabled.png",
          "buttonskewsel.png", "buttonskewalerted.png", "ebyfunctionframe.png", "move.png", "scale.png", "rotate.png",
          "zoom_out.png", "designinfo.png", "width.png", "zoom_in_and_pan.png", "eby_move_hoop_while_editing.png",
          // The service window's sensor and signal chapters.
          "sensor_lower_swivel.png", "bobbin.png", "lower_bobbin.png", "as3-g.png", "footpress.png", "upperfeed.png",
          "vrz.png", "src_3b.png", "src_3c.png", "src_3d.png", "as3-d.png", "as3-d1.png", "as3-e.png", "src_4t.png",
          "audio_on.png", "as5-j.png", "as3u.png", "optic.png", "as4-h.png", "as4-i.png", "as5-l.png", "src_3c1.png",
          "src_3c2.png", "src_3c3.png", "src_3c7.png", "startstopbutton.png", "threadcutterbutton.png", "light.png",
          "xxx.png",
          // The service window's adjustment and embroidery chapters.
          "as4-j.png", "as4-n.png", "as5-a.png", "as5-b.png", "as5-c.png", "as5-e.png", "as6-a.png", "as6-b.png",
          "as6-c.png", "as6-d.png", "as6-e.png", "as6-f.png", "as6-g.png", "as6-h.png", "as6-i.png", "balancelight.png",
          "reset.png", "kvd_reset_settings.png", "src_3g.png", "src_3c6.png", "src_4i.png", "src_4j.png",
          "src_belty.png", "src_ebypositiontestx.png", "src_ebypositiontesty.png", "userembroidery.png",
          // The stitch-regulator window.
          "fabric_fuss_zrl.png", "audio_off.png", "calloutleft1.png", "calloutleft1sel.png",
          "presserfootpressurescale.png", "presserfootpressure_info.png",
          // The setup window.
          "as1-g.png", "brightness.png", "button60_90normal.png", "button60_90sel.png", "buttonlargenormal.png",
          "buttonlargesel.png", "homeicon.png", "kvd_reset_wfc.png", "pfp_levitation_offset_slider.png", "nadel60.png",
          "fuss60.png", "plus3d.png", "questionmark.png", // The service window's chapters 1 and 2.
          "as1-a.png", "as1-b.png", "as1-c.png", "as1-d.png", "as1-f.png", "as1-h.png", "as1-i.png", "as2-a.png",
          "as2-b.png", "as2-c.png", "as2-d.png", "src_testrgb.png", "folder_small.png"}},
        {"ui_language_english.zip",
         {// The help pages, the language marks and (added below) the pictures that carry a word.
          "w4724.htm", "w4742.htm", "w0326.htm", "w0219.htm", "sewing.htm", "knobs.htm", "languagenormal.png",
          "languagepressed.png",
          // The message box: its frame and simple cards.
          "w0315.htm", "w0266.htm", "m2.htm",
          // The message box: keyboard and keypad cards.
          "w4606.htm", "w4651.htm", "w4962.htm", "w4963.htm", "w4964.htm", "w4965.htm", "w4966.htm", "w4967.htm",
          "w4968.htm", "w4969.htm", "w4970.htm",
          // The message box: its initial-setup card.
          "w4704.htm", "w4712.htm", "w4938.htm",
          // The violated-conditions pop-up.
          "m22.htm",
          // The maintenance window.
          "w4705.htm", "w4706.htm", "w4707.htm", "w4708.htm",
          // The clock window.
          "w4726.htm", "w4727.htm",
          // The bobbin-winder speed window.
          "w4744.htm",
          // The sewing window.
          "w0200.htm", "w0234.htm", "w0245.htm", "w0251.htm", "w0257.htm", "w0269.htm", "w0270.htm", "w0271.htm",
          "w0272.htm", "w0274.htm", "w0336.htm", "w0423.htm", "w4588.htm", "w4589.htm", "w4590.htm", "w4794.htm",
          "w4795.htm", "w4860.htm", "w4861.htm", "w4885.htm", "w4889.htm", "w4890.htm", "w4908.htm", "w4932.htm",
          "w4933.htm", "w4934.htm", "w4954.htm", "sewing_stitches.htm", "sewing_settings.htm",
          // The sewing window's combination page.
          "w4652.htm", "w4888.htm",
          // The sewing window's stitch catalogue.
          "w4891.htm", "w4892.htm", "w4893.htm", "w4895.htm", "w4929.htm",
          // The sewing window's buttonhole, width, length, balance, combination-function, pressure
          // and elongation pages.
          "w0229.htm", "w0233.htm", "w0260.htm", "w0453.htm", "w4863.htm", "w4864.htm", "w4865.htm", "w4866.htm",
          "w4867.htm", "w4868.htm", "w4869.htm", "w4870.htm", "w4872.htm", "w4874.htm", "w4875.htm", "w4880.htm",
          "w4881.htm", "w4882.htm", "w4919.htm", "w4926.htm", "w4927.htm",
          // The embroidery cards of design selection, number, stitching and position check.
          "w0119.htm", "w0162.htm", "w0408.htm", "w4745.htm", "w4984.htm", "w0142.htm", "w4657.htm", "w4780.htm",
          "w0129.htm", "w0137.htm",
          // The sewing-advice window.
          "w4939.htm", "w4850.htm", "w4851.htm", "w4852.htm", "w4853.htm", "w4854.htm", "w4855.htm", "w4936.htm",
          // The help-topic pages that the factory advice data names.
          "advice_needle_universal.htm", "advice_needle_stretch.htm", "advice_needle_jeans.htm",
          "advice_thread_polyester.htm", "advice_thread_cotton.htm", "advice_thread_elastic.htm",
          "advice_thread_topstitch.htm", "advice_foot_1c.htm", "advice_foot_1d.htm", "advice_foot_3a.htm",
          "advice_foot_9z.htm", "advice_pressure_medium.htm", "advice_pressure_light.htm", "advice_pressure_knits.htm",
          "advice_pressure_layers.htm", "advice_pressure_firm.htm", "advice_yarn_none.htm", "advice_fleece_none.htm",
          // The hoop selection's module buttons.
          "w4728.htm", "w4729.htm",
          // The sewing window's function area.
          "w0226.htm", "w0227.htm", "w0230.htm", "w0232.htm", "w0236.htm", "w0238.htm", "w0239.htm", "w0240.htm",
          "w0286.htm", "w0316.htm", "w0321.htm", "w4569.htm", "w4570.htm", "w4605.htm", "w4876.htm", "w4886.htm",
          "w4887.htm", "w4928.htm", "w4931.htm",
          // The sewing window's needle-position page.
          "w4877.htm", "w4878.htm", "w4879.htm",
          // The embroidery window's buttons and its tutorial.
          "w0134.htm", "w0182.htm", "w0402.htm", "w0117.htm", "w0118.htm", "w4971.htm", "w0125.htm", "w0195.htm",
          "w0196.htm", "w0351.htm", "w4972.htm", "w4973.htm", "w0116.htm", "w0102.htm", "w4501.htm", "ts43.htm",
          "ts43b.htm",
          // The stitch-regulator window's mode buttons and beep.
          "w4497.htm", "w4498.htm", "w4499.htm", "w4500.htm",
          // The setup window.
          "w4607.htm", "w4610.htm", "w4608.htm", "w4612.htm", "w4614.htm", "w4611.htm", "w4613.htm", "w5091.htm",
          "w4897.htm", "w4902.htm", "w4903.htm", "w4925.htm", "w0100.htm", "w4930.htm", "w4683.htm", "w4687.htm",
          "w4898.htm", "w4900.htm", "w4899.htm", "w4901.htm", "w4944.htm", "w4943.htm", "w4946.htm", "w4945.htm",
          "w4733.htm", "w4732.htm", "w4937.htm", "w4947.htm", "w4940.htm", "w4752.htm", "w4750.htm", "w4753.htm",
          // The setup window's tones, thread monitors, bobbin winder, update and backup, and service
          // pages, and the service help pages.
          "w4740.htm", "w4698.htm", "w4699.htm", "w4700.htm", "w4701.htm", "w4789.htm", "w4941.htm", "w4942.htm",
          "w4709.htm", "w4907.htm", "w4906.htm", "w5092.htm", "w4783.htm", "t154.htm", "t145.htm",
          // The setup window's embroidery settings, hoop calibration, information and reset pages.
          "w4713.htm", "w4787.htm", "w4948.htm", "w4981.htm", "w4982.htm", "w4949.htm", "w4710.htm", "w4711.htm",
          "w4922.htm", "w4951.htm",
          // The embroidery cards of endless borders.
          "t129.htm", "w4623.htm", "w4624.htm", "w4625.htm", "w4656.htm",
          // The embroidery stitch-out card, its panels and the cards around the stitch-out.
          "w0133.htm", "w0135.htm", "w0143.htm", "w0154.htm", "w0415.htm", "w0429.htm", "w4597.htm", "w4615.htm",
          "w4616.htm", "w4626.htm", "w4654.htm", "w4655.htm", "w4781.htm", "w4983.htm", "w4985.htm", "w4986.htm",
          // The embroidery design-editing card: its overview, edit view, tool panels and hoop card.
          "w0147.htm", "w0148.htm", "w0149.htm", "w0152.htm", "w0163.htm", "w0194.htm", "w4730.htm", "w4856.htm",
          "w4857.htm", "w4974.htm", "w4975.htm", "w4976.htm", "w4977.htm", "w4979.htm", "w4980.htm",
          // The message boxes that components ask for by name (the archive lists its members in
          // lower case).
          "kvd_upd_invalid_files.htm", "kvd_upd_insufficient_memory.htm", "kvd_upd_no_memorystick.htm",
          "kvd_upd_swupdate_failed.htm", "kvd_upd_update_succeeded.htm", "kvd_upd_restore_failed.htm",
          "msgcheckzrlfoot.htm", "msgremovefoot.htm", "msgzrlfootupdatefailed.htm",
          // The simulation window's keys, knobs and module button.
          "w4921.htm", "t091.htm", "w0207.htm", "t060.htm", "w0111.htm", "w4920.htm", "w0209.htm", "w0201.htm",
          "w0318.htm", "w4662.htm", "w0198.htm", "w4663.htm", "w0331.htm", "w0334.htm", "sim_module.htm",
          // The simulation window's parts that are no machine key, and the window itself.
          "simwindow.htm", "simfootcontrol.htm", "simpresserfoot.htm", "simfabric.htm", "simspeed.htm", "simclose.htm",
          // Sewing and embroidery controls that show a state or offer a choice.
          "sewreverse.htm", "sewneedle.htm", "sewstitchplate.htm", "ebystart.htm"}},
        // The second installed language: the same pictures and pages as English, and its text table
        // (filled in below).
        {"ui_language_german.zip", {"texts.txt"}},
        {"ui_skin_1.zip", skin},
        {"ui_skin_2.zip", skin},
        {"ui_wallpapers.zip", {"stone_.png", "linen_.png", "grid_.png", "stone.png", "linen.gif", "grid.png"}},
    };
    const auto caseOf = [&cases](const std::string& archive) -> ResourceArchiveCase& {
        return *std::find_if(std::begin(cases), std::end(cases),
                             [&archive](const ResourceArchiveCase& c) { return c.archive == archive; });
    };
    caseOf("ui_language_english.zip").members.insert(std::begin(kWordPictures), std::end(kWordPictures));
    for (const std::string& member : caseOf("ui_language_english.zip").members) {
        caseOf("ui_language_german.zip").members.insert(member);
    }
    for (const ResourceArchiveCase& c : cases) {
        SCOPED_TRACE(c.archive);
        SERI::IFileContainer::ContainerPtr container =
            SERI::IFileContainer::CFactory::instance().openContainer(c.archive);
        ASSERT_FALSE(container.isNull());
        std::vector<std::string> listed;
        container->getMembers(listed);
        EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), c.members);
        for (const std::string& member : listed) {
            SCOPED_TRACE(member);
            const std::string bytes = archiveMemberBytes(*container, member);
            ASSERT_FALSE(bytes.empty());
            const std::string type = member.substr(member.size() - 3);
            if (type == "txt") {
                // A text table: "<English>\t<translation>" lines, neither side empty, each English
                // text once.
                std::set<std::string> english;
                std::istringstream lines(bytes);
                for (std::string line; std::getline(lines, line);) {
                    const std::size_t tab = line.find('\t');
                    EXPECT_TRUE(tab != std::string::npos && tab > 0 && tab + 1 < line.size()) << line;
                    EXPECT_TRUE(english.insert(line.substr(0, tab)).second) << "twice: " << line;
                }
                EXPECT_GT(english.size(), 200U);
                continue;
            }
            if (type == "htm") {
                // A page whose every link leads to a page of the same archive.
                EXPECT_NE(bytes.find("<body>"), std::string::npos);
                // The help panel breaks a line at every line feed: line feeds stand only between
                // a closing '>' and an opening '<', never inside a sentence.
                for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1)) {
                    const bool betweenTags =
                        at > 0 && bytes[at - 1] == '>' && (at + 1 == bytes.size() || bytes[at + 1] == '<');
                    EXPECT_TRUE(betweenTags)
                        << "a line feed inside text at " << at << ": " << bytes.substr(at > 30 ? at - 30 : 0, 60);
                }
                for (const std::string& link : pageLinks(bytes)) {
                    EXPECT_EQ(c.members.count(link), 1U) << "a link to " << link;
                }
                continue;
            }
            const uicutiltest::DecodedPicture picture =
                uicutiltest::decodePicture(type, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
            ASSERT_TRUE(picture.decoded);
            // Wallpapers, textures, the system-mode pop-up's background and animation, the
            // context help's overlay, the welcome card's start picture and the bobbin winder's
            // dialog band fill the screen; thumbnails and symbols are smaller, and the
            // keyboard's text field is as wide as its field.
            const std::string archive = c.archive;
            const bool screenSize =
                (archive.rfind("ui_skin_", 0) == 0 && member.rfind("wallpapertexture0", 0) == 0) ||
                (archive == "ui_wallpapers.zip" && member.find('_') == std::string::npos) ||
                (archive == "ui_graphics.zip" &&
                 (member == "swgbackground.png" || member == "animation_100.png" || member == "contexthelp.png" ||
                  member == "kvd_tolvane.png" || member == "dialog.png"));
            if (screenSize) {
                EXPECT_EQ(picture.width, 480);
                EXPECT_EQ(picture.height, 272);
            } else if (archive == "ui_graphics.zip" && member == "buttonkeyboardtext.png") {
                EXPECT_EQ(picture.width, 403);
                EXPECT_EQ(picture.height, 38);
            } else if (archive == "ui_graphics.zip" &&
                       (member == "sewidialog.png" || member.rfind("buttonlistcombi", 0) == 0)) {
                // The sewing pages' dialog beside the left panel, and the combination list's rows.
                const int height = member == "sewidialog.png"                  ? 272
                                   : member == "buttonlistcombisaveshadow.png" ? 51
                                                                               : 45;
                EXPECT_EQ(picture.height, height);
                EXPECT_GE(picture.width, 280);
            } else if (archive == "ui_graphics.zip" && member == "bottombar.png") {
                // The band along the bottom of the embroidery cards.
                EXPECT_EQ(picture.width, 480);
                EXPECT_EQ(picture.height, 40);
            } else if (archive == "ui_graphics.zip" && member == "sim_panel.png") {
                // The simulation window's front panel fills its window.
                EXPECT_EQ(picture.width, 998);
                EXPECT_EQ(picture.height, 720);
            } else if (archive == "ui_graphics.zip" && member == "sim_fabric_green.png") {
                EXPECT_EQ(picture.width, 300);
                EXPECT_EQ(picture.height, 350);
            } else if (archive == "ui_graphics.zip" && member == "t3series_silver.png") {
                // The machine across the foot of the service window's motor chapter.
                EXPECT_EQ(picture.width, 300);
                EXPECT_EQ(picture.height, 110);
            } else if (archive == "ui_graphics.zip" && member == "src_testrgb.png") {
                // The colour test across the service page's middle band.
                EXPECT_EQ(picture.width, 480);
                EXPECT_EQ(picture.height, 178);
            } else if (archive == "ui_graphics.zip" && member == "designinfo.png") {
                // The face of the embroidery edit view's design-information bar, the bar's size.
                EXPECT_EQ(picture.width, 288);
                EXPECT_EQ(picture.height, 30);
            } else if (archive == "ui_graphics.zip" && member == "slider.png") {
                // As wide as the bobbin winder's slider.
                EXPECT_EQ(picture.width, 260);
                EXPECT_EQ(picture.height, 50);
            } else {
                EXPECT_GT(picture.width, 8);
                EXPECT_LT(picture.width, 240);
            }
        }
    }
    // The touch feedback is 20 x 20 pixels.
    SERI::IFileContainer::ContainerPtr graphics =
        SERI::IFileContainer::CFactory::instance().openContainer("ui_graphics.zip");
    ASSERT_FALSE(graphics.isNull());
    const std::string feedback = archiveMemberBytes(*graphics, "pressed_feedback.png");
    const uicutiltest::DecodedPicture picture =
        uicutiltest::decodePicture("png", std::vector<std::uint8_t>(feedback.begin(), feedback.end()));
    EXPECT_EQ(picture.width, 20);
    EXPECT_EQ(picture.height, 20);
    // The general help page leads somewhere and every other page back to it.
    SERI::IFileContainer::ContainerPtr english =
        SERI::IFileContainer::CFactory::instance().openContainer("ui_language_english.zip");
    ASSERT_FALSE(english.isNull());
    EXPECT_FALSE(pageLinks(archiveMemberBytes(*english, "w4724.htm")).empty());
    for (const char* page : {"w4742.htm", "sewing.htm"}) {
        const std::vector<std::string> links = pageLinks(archiveMemberBytes(*english, page));
        EXPECT_NE(std::find(links.begin(), links.end(), "w4724.htm"), links.end()) << page;
    }
    // Served from the factory data set, never copied into the machine root.
    EXPECT_FALSE(std::filesystem::exists(root.path() / "work" / "ui_graphics.zip"));
    EXPECT_FALSE(std::filesystem::exists(root.path() / "V" / "ui_graphics.zip"));
}

// Every picture with a word has a copy in each offered language's archive, of one size, and none in
// the shared archives; the German copy carries its own word unless the word is the same.
TEST_F(UicUtilResourceArchives, EveryPictureWithAWordHasACopyInEachLanguageAndNoneShared)
{
    struct Archive {
        const char* name;
        bool language;
    };
    const Archive archives[] = {{"ui_language_english.zip", true}, {"ui_language_german.zip", true},
                                {"ui_graphics.zip", false},        {"ui_skin_1.zip", false},
                                {"ui_skin_2.zip", false},          {"ui_wallpapers.zip", false}};
    std::vector<SERI::IFileContainer::ContainerPtr> containers;
    for (const Archive& archive : archives) {
        containers.push_back(SERI::IFileContainer::CFactory::instance().openContainer(archive.name));
        ASSERT_FALSE(containers.back().isNull()) << archive.name;
    }
    const std::set<std::string> sameWord(std::begin(kSameWordPictures), std::end(kSameWordPictures));
    for (const char* member : kWordPictures) {
        SCOPED_TRACE(member);
        std::vector<std::string> copies;
        for (std::size_t i = 0; i < std::size(archives); ++i) {
            SCOPED_TRACE(archives[i].name);
            const std::string bytes = archiveMemberBytes(*containers[i], member);
            if (!archives[i].language) {
                EXPECT_TRUE(bytes.empty());
                continue;
            }
            ASSERT_FALSE(bytes.empty());
            copies.push_back(bytes);
        }
        const auto decoded = [](const std::string& bytes) {
            return uicutiltest::decodePicture("png", std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        };
        const uicutiltest::DecodedPicture english = decoded(copies[0]);
        const uicutiltest::DecodedPicture german = decoded(copies[1]);
        ASSERT_TRUE(english.decoded && german.decoded);
        EXPECT_EQ(german.width, english.width);
        EXPECT_EQ(german.height, english.height);
        EXPECT_EQ(copies[0] == copies[1], sameWord.count(member) == 1U) << "the German copy's word";
    }
}

} // namespace
