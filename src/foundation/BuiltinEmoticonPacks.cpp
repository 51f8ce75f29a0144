/*
 * Builds the JSON text of each built-in emoticon pack from the tables below, and looks a pack's
 * text up by its name. Every text has the form {"emoticons":[...]}, with one object per table row,
 * in table order. jsonMember, jsonObject and packText assemble it by joining strings; no JSON
 * library is used. buildPack serves the five picture packs and chooses, per pack, the member order
 * and the script of the descriptions; buildEmojiPack serves the emoji table. Eighteen CLazyText
 * constants each pair a builder with its arguments, and builtinEmoticonPackJson maps six pack
 * names to the first text of each pack.
 */
#include "ProgramConstants.h"

#include <QStringList>

#include <iterator>

namespace {

// One emoticon: its picture's file name without extension (the animated
// picture is the ".gif", the still one the ".png"), the code that stands for
// it in message text, and its description, with its traditional-character
// form where that differs.
struct EmoticonEntryData
{
    // buildPack appends ".png" for the showimage member and ".gif" for the image member, so both
    // members share this one name.
    const char *picture;
    // Written to the shortcut member unchanged, whichever script is chosen.
    const char *shortcut;
    // Set in every row of every table. It supplies the simplified text, and the traditional text
    // wherever explainTraditional is null.
    const char *explain;
    // nullptr where both scripts write the same characters; buildPack then falls back to explain,
    // so "微笑" is written for both scripts.
    const char *explainTraditional;
};

// One emoji: its code point as the pack has always written it, its code in
// message text, and its picture's file name without extension. Three codes are
// written otherwise than the rest ("/:ej1F627:", "/:ej1f64f", shortcode
// "1F44d"); peers send them exactly so, so they stay.
struct EmojiEntryData
{
    // Written as the shortcode member. Only emoji objects carry this member; the picture packs
    // have none.
    const char *shortcode;
    // Written as the shortcut member unchanged, so the irregular codes noted above reach the JSON
    // exactly as stored.
    const char *shortcut;
    // buildEmojiPack appends only ".png"; no ".gif" name appears in the emoji pack's JSON.
    const char *picture;
};

// "default": faces (group a), gestures (b) and things (c); the last two keep the
// capital C their pictures have always had.
const EmoticonEntryData kDefaultPack[] = {
    {"zelk_small_a001_smile", "/:wx", "微笑", nullptr},
    {"zelk_small_a002_laughter", "/:dx", "大笑", nullptr},
    {"zelk_small_a003_arrogant", "/:am", "傲慢", nullptr},
    {"zelk_small_a004_dizzy", "/:yun", "晕", "暈"},
    {"zelk_small_a005_sweat", "/:lh", "流汗", nullptr},
    {"zelk_small_a006_frozen", "/:bin", "冰冻", "冰凍"},
    {"zelk_small_a007_greedy", "/:can", "馋", "饞"},
    {"zelk_small_a008_cute", "/:ka", "卡哇伊", nullptr},
    {"zelk_small_a009_moved", "/:gd", "感动", "感動"},
    {"zelk_small_a010_sinister", "/:yx", "阴险", "陰險"},
    {"zelk_small_a011_titter", "/:tx", "偷笑", nullptr},
    {"zelk_small_a012_weep", "/:criy", "哭泣", nullptr},
    {"zelk_small_a013_pitiful", "/:kl", "可怜", "可憐"},
    {"zelk_small_a014_showoff", "/:ss", "耍帅", "耍帥"},
    {"zelk_small_a015_shout", "/:dj", "大叫", nullptr},
    {"zelk_small_a016_daze", "/:fd", "发呆", "發呆"},
    {"zelk_small_a017_tears", "/:ll", "流泪", "流淚"},
    {"zelk_small_a018_sleep", "/:sj", "睡觉", "睡覺"},
    {"zelk_small_a019_shy", "/:hx", "害羞", nullptr},
    {"zelk_small_a020_fear", "/:jk", "惊恐", "驚恐"},
    {"zelk_small_a021_lovestruck", "/:se", "色", nullptr},
    {"zelk_small_a022_picknose", "/:kbz", "抠鼻子", "摳鼻子"},
    {"zelk_small_a023_bitter", "/:ck", "吃苦", nullptr},
    {"zelk_small_a024_cool", "/:ku", "酷", nullptr},
    {"zelk_small_a025_conceited", "/:zf", "自负", "自負"},
    {"zelk_small_a026_wronged", "/:wq", "委屈", nullptr},
    {"zelk_small_a027_kiss", "/:wen", "吻", nullptr},
    {"zelk_small_a028_smirk", "/:jx", "奸笑", nullptr},
    {"zelk_small_a029_impatient", "/:bn", "不耐烦", "不耐煩"},
    {"zelk_small_a030_pant", "/:qc", "气喘", "氣喘"},
    {"zelk_small_a031_angry", "/:nl", "怒了", nullptr},
    {"zelk_small_a032_pout", "/:pz", "撇嘴", nullptr},
    {"zelk_small_a033_proud", "/:jao", "骄傲", "驕傲"},
    {"zelk_small_a034_vomit", "/:tu", "吐", nullptr},
    {"zelk_small_a035_naughty", "/:tp", "调皮", "調皮"},
    {"zelk_small_a036_surprised", "/:cj", "吃惊", "吃驚"},
    {"zelk_small_a037_question", "/:yw", "疑问", "疑問"},
    {"zelk_small_a038_despise", "/:bs", "鄙视", "鄙視"},
    {"zelk_small_a039_fail", "/:sb", "失败", "失敗"},
    {"zelk_small_a040_awkward", "/:jiong", "囧", nullptr},
    {"zelk_small_a041_shutup", "/:bz", "闭嘴", "閉嘴"},
    {"zelk_small_a042_tired", "/:tired", "疲惫", "疲憊"},
    {"zelk_small_a043_sad", "/:beis", "悲伤", "悲傷"},
    {"zelk_small_b001_great", "/:bang", "棒", nullptr},
    {"zelk_small_b002_bad", "/:cha", "差劲", "差勁"},
    {"zelk_small_b003_ok", "/:ok", "好的", nullptr},
    {"zelk_small_b004_beckon", "/:gy", "勾引", nullptr},
    {"zelk_small_b005_no", "/:no", "不行", nullptr},
    {"zelk_small_b006_handshake", "/:ws", "握手", nullptr},
    {"zelk_small_b007_victory", "/:sl", "胜利", "勝利"},
    {"zelk_small_b008_cheers", "/:gb", "干杯", "乾杯"},
    {"zelk_small_c001_heart", "/:xin", "爱心", "愛心"},
    {"zelk_small_c002_heartbreak", "/:xs", "心碎", nullptr},
    {"zelk_small_c003_sun", "/:ty", "太阳", "太陽"},
    {"zelk_small_c004_cake", "/:dg", "蛋糕", nullptr},
    {"zelk_small_c005_pig", "/:zt", "猪头", "豬頭"},
    {"zelk_small_c006_coffee", "/:kf", "咖啡", nullptr},
    {"zelk_small_c007_bomb", "/:zd", "炸弹", "炸彈"},
    {"zelk_small_c008_poop", "/:db", "大便", nullptr},
    {"zelk_small_c009_flower", "/:xh", "鲜花", "鮮花"},
    {"zelk_small_c010_wither", "/:kw", "枯萎", nullptr},
    {"zelk_small_c011_knife", "/:dao", "刀", nullptr},
    {"zelk_small_c012_rice", "/:fan", "饭", "飯"},
    {"zelk_small_c013_woof", "/:ww", "汪汪", nullptr},
    {"zelk_small_c014_beer", "/:pj", "啤酒", nullptr},
    {"zelk_small_C015_cloud", "/:wy", "乌云", "烏雲"},
    {"zelk_small_C016_gift", "/:lw", "礼物", "禮物"},
};

// "classic": picture names are the index and the pinyin of the description.
const EmoticonEntryData kClassicPack[] = {
    {"0_weixiao", "/:qwx", "微笑", nullptr},
    {"1_piezui", "/:qpz", "撇嘴", nullptr},
    {"2_se", "/:qse", "色", nullptr},
    {"3_fadai", "/:qfadai", "发呆", "發呆"},
    {"4_deyi", "/:qdy", "得意", nullptr},
    {"5_liulei", "/:qliul", "流泪", "流淚"},
    {"6_haixiu", "/:qhaixiu", "害羞", nullptr},
    {"7_bizui", "/:qbz", "闭嘴", "閉嘴"},
    {"8_shui", "/:qshui", "睡", nullptr},
    {"9_daku", "/:qdk", "大哭", nullptr},
    {"10_ganga", "/:qgang", "尴尬", "尷尬"},
    {"11_fanu", "/:qfn", "发怒", "發怒"},
    {"12_tiaopi", "/:qtp", "调皮", "調皮"},
    {"13_ciya", "/:qzy", "呲牙", "齜牙"},
    {"14_jingya", "/:qjingy", "惊讶", "驚訝"},
    {"15_nanguo", "/:qng", "难过", "難過"},
    {"16_ku", "/:qku", "酷", nullptr},
    {"17_lenghan", "/:qlh", "冷汗", nullptr},
    {"18_zhuakuang", "/:qzk", "抓狂", nullptr},
    {"19_tu", "/:qtu", "吐", nullptr},
    {"20_touxiao", "/:qtx", "偷笑", nullptr},
    {"21_keai", "/:qkeai", "可爱", "可愛"},
    {"22_baiyan", "/:qby", "白眼", nullptr},
    {"23_aoman", "/:qam", "傲慢", nullptr},
    {"24_jie", "/:qjie", "饥饿", "飢餓"},
    {"25_kun", "/:qtired", "困", nullptr},
    {"26_jingkong", "/:qjk", "惊恐", "驚恐"},
    {"27_liuhan", "/:qqlh", "流汗", nullptr},
    {"28_hanxiao", "/:qhx", "憨笑", nullptr},
    {"29_dabing", "/:qdb", "大兵", nullptr},
    {"30_fendou", "/:qfendou", "奋斗", "奮鬥"},
    {"31_zhouma", "/:qzhouma", "咒骂", "咒罵"},
    {"32_yiwen", "/:qyw", "疑问", "疑問"},
    {"33_xu", "/:qxu", "嘘", "噓"},
    {"34_yun", "/:qyun", "晕", "暈"},
    {"35_zhemo", "/:qzhm", "折磨", nullptr},
    {"36_shuai", "/:qsa", "衰", nullptr},
    {"37_kulou", "/:qqkl", "骷髅", "骷髏"},
    {"38_qiaoda", "/:qqda", "敲打", nullptr},
    {"39_zaijian", "/:qzj", "再见", "再見"},
    {"40_cahan", "/:qqcaih", "擦汗", nullptr},
    {"41_koubi", "/:qkb", "抠鼻", "摳鼻"},
    {"42_guzhang", "/:qgzh", "鼓掌", nullptr},
    {"43_qiudale", "/:qqdl", "糗大了", nullptr},
    {"44_huaixiao", "/:qqhx", "坏笑", "壞笑"},
    {"45_zuohengheng", "/:qzhh", "左哼哼", nullptr},
    {"46_youhengheng", "/:qyhh", "右哼哼", nullptr},
    {"47_haqian", "/:qhq", "哈欠", nullptr},
    {"48_bishi", "/:qbs", "鄙视", "鄙視"},
    {"49_weiqu", "/:qwq", "委屈", nullptr},
    {"50_kuaikule", "/:qkkl", "快哭了", nullptr},
    {"51_yinxian", "/:qyx", "阴险", "陰險"},
    {"52_qinqin", "/:qqinq", "亲亲", "親親"},
    {"53_xia", "/:qxxia", "吓", "嚇"},
    {"54_kelian", "/:qkln", "可怜", "可憐"},
    {"55_caidao", "/:qqcd", "菜刀", nullptr},
    {"56_xigua", "/:qxg", "西瓜", nullptr},
    {"57_pijiu", "/:qpj", "啤酒", nullptr},
    {"58_lanqiu", "/:qlq", "篮球", "籃球"},
    {"59_pingpang", "/:qpingp", "乒乓", nullptr},
    {"60_kafei", "/:qkf", "咖啡", nullptr},
    {"61_fan", "/:qfan", "饭", "飯"},
    {"62_zhutou", "/:qzht", "猪头", "豬頭"},
    {"63_meigui", "/:qmg", "玫瑰", nullptr},
    {"64_diaoxie", "/:qdx", "凋谢", "凋謝"},
    {"65_shiai", "/:qshia", "示爱", "示愛"},
    {"66_aixin", "/:qaix", "爱心", "愛心"},
    {"67_xinsui", "/:qxs", "心碎", nullptr},
    {"68_dangao", "/:qdg", "蛋糕", nullptr},
    {"69_shandian", "/:qshd", "闪电", "閃電"},
    {"70_zhadan", "/:qzhd", "炸弹", "炸彈"},
    {"71_dao", "/:qdao", "刀", nullptr},
    {"72_zuqiu", "/:qzq", "足球", nullptr},
    {"73_piaochong", "/:qpch", "瓢虫", "瓢蟲"},
    {"74_bianbian", "/:qbianb", "便便", nullptr},
    {"75_yueliang", "/:qyl", "月亮", nullptr},
    {"76_taiyang", "/:qty", "太阳", "太陽"},
    {"77_liwu", "/:qlw", "礼物", "禮物"},
    {"78_yongbao", "/:qyb", "拥抱", "擁抱"},
    {"79_qiang", "/:qqiang", "强", "強"},
    {"80_ruo", "/:qruo", "弱", nullptr},
    {"81_woshou", "/:qwsh", "握手", nullptr},
    {"82_shengli", "/:qshl", "胜利", "勝利"},
    {"83_baoquan", "/:qbq", "抱拳", nullptr},
    {"84_gouyin", "/:qgy", "勾引", nullptr},
    {"85_quantou", "/:qqt", "拳头", "拳頭"},
    {"86_chajin", "/:qqchj", "差劲", "差勁"},
    {"87_aini", "/:qan", "爱你", "愛你"},
    {"88_no", "/:qno", "NO", nullptr},
    {"89_ok", "/:qok", "OK", nullptr},
    {"90_aiqing", "/:qaq", "爱情", "愛情"},
    {"91_feiwen", "/:qfw", "飞吻", "飛吻"},
    {"92_tiaotiao", "/:qtiaot", "跳跳", nullptr},
    {"93_fadou", "/:qfd", "发抖", "發抖"},
    {"94_ouhuo", "/:qouhuo", "怄火", "慪火"},
    {"95_zhuanquan", "/:qzhq", "转圈", "轉圈"},
    {"96_ketou", "/:qkt", "磕头", "磕頭"},
    {"97_huitou", "/:qht", "回头", "回頭"},
    {"98_tiaosheng", "/:qtsh", "跳绳", "跳繩"},
    {"99_huishou", "/:qhsh", "挥手", "揮手"},
    {"100_jidong", "/:qjd", "激动", "激動"},
    {"101_jiewu", "/:qjw", "街舞", nullptr},
    {"102_xianwen", "/:qxw", "献吻", "獻吻"},
    {"103_zuotaiji", "/:qqztj", "左太极", "左太極"},
    {"104_youtaiji", "/:qqytj", "右太极", "右太極"},
    {"105_shuangxi", "/:qshx", "双喜", "雙喜"},
    {"106_bianpao", "/:qbp", "鞭炮", nullptr},
    {"107_denglong", "/:qdl", "灯笼", "燈籠"},
    {"108_facai", "/:qfc", "发财", "發財"},
    {"109_kge", "/:qkge", "K歌", nullptr},
    {"110_gouwu", "/:qgwu", "购物", "購物"},
    {"111_youjian", "/:qyj", "邮件", "郵件"},
    {"112_shuai", "/:qshuai", "帅", "帥"},
    {"113_hecai", "/:qhec", "喝彩", nullptr},
    {"114_qidao", "/:qqid", "祈祷", "祈禱"},
    {"115_baojin", "/:qbaoj", "爆筋", nullptr},
    {"116_bangbangtang", "/:qbangbt", "棒棒糖", nullptr},
    {"117_henai", "/:qhen", "喝奶", nullptr},
    {"118_xiamian", "/:qxiam", "下面", nullptr},
    {"119_xiangjiao", "/:qxiangj", "香蕉", nullptr},
    {"120_feiji", "/:qfeij", "飞机", "飛機"},
    {"121_kaiche", "/:qqic", "开车", "開車"},
    {"122_gaotiezuochetou", "/:qgaotzzt", "高铁左车头", "高鐵左車頭"},
    {"123_chexiang", "/:qqchex", "车厢", "車廂"},
    {"124_gaotieyouchetou", "/:qtaotyct", "高铁右车头", "高鐵右車頭"},
    {"125_duoyun", "/:quoy", "多云", "多雲"},
    {"126_xiayu", "/:qxiay", "下雨", nullptr},
    {"127_chaopiao", "/:qqchaop", "钞票", "鈔票"},
    {"128_xiongmao", "/:qxiongm", "熊猫", "熊貓"},
    {"129_dengpao", "/:qdengp", "灯泡", "燈泡"},
    {"130_fengche", "/:qfengc", "风车", "風車"},
    {"131_naozhong", "/:qnaoz", "闹钟", "鬧鐘"},
    {"132_dasan", "/:qdas", "打伞", "打傘"},
    {"133_caiqiu", "/:qqcaiq", "彩球", "綵球"},
    {"134_zuanjie", "/:qzuanj", "钻戒", "鑽戒"},
    {"135_shafa", "/:qqshaf", "沙发", "沙發"},
    {"136_zhijin", "/:qzhij", "纸巾", "紙巾"},
    {"137_yao", "/:qyao", "药", "藥"},
    {"138_shouqiang", "/:qshouq", "手枪", "手槍"},
    {"139_qingwa", "/:qingw", "青蛙", nullptr},
};

// "dragonBall".
const EmoticonEntryData kDragonBallPack[] = {
    {"1woow", "/:lzwasai", "哇塞", nullptr},
    {"2kiss", "/:lzmemeda", "么么哒", "麼麼噠"},
    {"3shy", "/:lzshy", "害羞", nullptr},
    {"4bye", "/:lzbye", "拜拜", nullptr},
    {"5perfect", "/:lzperfect", "完美", nullptr},
    {"6shock", "/:lzshock", "震惊", "震驚"},
    {"7heng", "/:lzheng", "哼", nullptr},
    {"8anger", "/:lzanger", "生气", "生氣"},
    {"9cry", "/:lzcry", "大哭", nullptr},
    {"10sneer", "/:lzjianxiao", "奸笑", nullptr},
    {"11upset", "/:lzxinsai", "心塞", nullptr},
    {"12drunk", "/:lzdrunk", "醉了", nullptr},
    {"13takepill", "/:lztakepill", "吃药", "吃藥"},
    {"14tired", "/:lztired", "好累", nullptr},
    {"15sleepy", "/:lzsleepy", "好困", "好睏"},
    {"16speechless", "/:lzspeechless", "无语", "無語"},
    {"17sing", "/:lzhotsong", "热歌", "熱歌"},
    {"18pitiful", "/:lzpitiful", "可怜", "可憐"},
    {"19lookme", "/:lzkanwo", "看我", nullptr},
    {"20hehe", "/:lzhehe", "呵呵", nullptr},
    {"21calm", "/:lzdanding", "淡定", nullptr},
    {"22ill", "/:lzill", "生病", nullptr},
    {"23heartbeat", "/:lzheartbeat", "心动", "心動"},
    {"24money", "/:lzcaimi", "财迷", "財迷"},
    {"25scapegoat", "/:lzbeiguo", "背锅", "背鍋"},
    {"26fish", "/:lzfish", "摸鱼", "摸魚"},
    {"27quick", "/:lzquick", "赶快", "趕快"},
};

// "smallLion": pictures 35 and 36 are "35OK" and "36Yeah".
const EmoticonEntryData kSmallLionPack[] = {
    {"1zqsmile", "/:zqsmile", "微笑示好", nullptr},
    {"2zqgrin", "/:zqgrin", "咧嘴笑", nullptr},
    {"3zqcome", "/:zqcome", "来嘛", "來嘛"},
    {"4zqtitter", "/:zqtitter", "偷笑", nullptr},
    {"5zqapplaud", "/:zqapplaud", "鼓掌", nullptr},
    {"6zqshy", "/:zqshy", "害羞", nullptr},
    {"7zqdig", "/:zqdig", "挖鼻孔", nullptr},
    {"8zqnice", "/:zqnice", "好棒", nullptr},
    {"9zqrun", "/:zqrun", "奔跑", nullptr},
    {"10zqcall", "/:zqcall", "打电话", "打電話"},
    {"11zqmua", "/:zqmua", "么么", "麼麼"},
    {"12zqtongue", "/:zqtongue", "吐舌头", "吐舌頭"},
    {"13zqwuyu", "/:zqwuyu", "无语", "無語"},
    {"14zqkiss", "/:zqkiss", "亲亲", "親親"},
    {"15zqbut", "/:zqbut", "可是", nullptr},
    {"16zqhan", "/:zqhan", "汗", nullptr},
    {"17zqcry", "/:zqcry", "大哭", nullptr},
    {"18zqheng", "/:zqheng", "哼", nullptr},
    {"19zqlookd", "/:zqlookd", "鄙视", "鄙視"},
    {"20zqanger", "/:zqanger", "生气", "生氣"},
    {"21zqshock", "/:zqshock", "震惊", "震驚"},
    {"22zqroar", "/:zqroar", "咆哮", nullptr},
    {"23zqsad", "/:zqsad", "伤心", "傷心"},
    {"24zqsleep", "/:zqsleep", "睡觉", "睡覺"},
    {"25zqfoodie", "/:zqfoodie", "吃货", "吃貨"},
    {"26zqpeek", "/:zqpeek", "偷看", nullptr},
    {"27zqricher", "/:zqricher", "土豪", nullptr},
    {"28zqlionfc", "/:zqlionfc", "狮子发财", "獅子發財"},
    {"29zqmorning", "/:zqmorning", "早安", nullptr},
    {"30zqbome", "/:zqbome", "爆炸", nullptr},
    {"31zqeat", "/:zqeat", "吃饭", "吃飯"},
    {"32zqmoney", "/:zqmoney", "给钱", "給錢"},
    {"33zqpassby", "/:zqpassby", "路过", "路過"},
    {"34zqgift", "/:zqgift", "礼物", "禮物"},
    {"35OK", "/:zqok", "OK", nullptr},
    {"36Yeah", "/:zqyeah", "Yeah", nullptr},
    {"37zqbye", "/:zqbye", "再见", "再見"},
    {"38zqshare", "/:zqshare", "分享", nullptr},
    {"39zqstrong", "/:zqstrong", "强壮", "強壯"},
    {"40zqheart", "/:zqheart", "爱心", "愛心"},
    {"41zqbreak", "/:zqbreak", "心碎", nullptr},
    {"42zqrose", "/:zqrose", "玫瑰", nullptr},
    {"43zqfade", "/:zqfade", "枯萎", nullptr},
};

// "emotiongrvl", the mascot pack.
const EmoticonEntryData kGrvlPack[] = {
    {"grvl_aini", "/:grvlaini", "爱你", "愛你"},
    {"grvl_bang", "/:grvlbang", "棒", nullptr},
    {"grvl_beiwo", "/:grvlbeiwo", "背我", "揹我"},
    {"grvl_bixin", "/:grvlbixin", "比心", nullptr},
    {"grvl_budaiwo", "/:grvlbudaiwo", "不带我", "不帶我"},
    {"grvl_chouju", "/:grvlchouju", "丑拒", "醜拒"},
    {"grvl_dacall", "/:grvldacall", "打call", nullptr},
    {"grvl_fangjia", "/:grvlfangjia", "放假", nullptr},
    {"grvl_feiqi", "/:grvlfeiqi", "飞起", "飛起"},
    {"grvl_guaiwo", "/:grvlguaiwo", "怪我", nullptr},
    {"grvl_heng", "/:grvlheng", "哼", nullptr},
    {"grvl_hongbao", "/:grvlhongbao", "红包", "紅包"},
    {"grvl_jiaduqi", "/:grvljiaduqi", "假赌气", "假賭氣"},
    {"grvl_jiayou", "/:grvljiayou", "加油", nullptr},
    {"grvl_keai", "/:grvlkeai", "可爱", "可愛"},
    {"grvl_laopangxie", "/:grvllaopangxie", "捞螃蟹", "撈螃蟹"},
    {"grvl_lue", "/:grvllue", "略略略", nullptr},
    {"grvl_mai", "/:grvlmai", "买买买", "買買買"},
    {"grvl_qisi", "/:grvlqisi", "气死", "氣死"},
    {"grvl_sahua", "/:grvlsahua", "撒花", nullptr},
    {"grvl_shuaipangxie", "/:grvlshuaipangxie", "甩螃蟹", nullptr},
    {"grvl_shuang11", "/:grvlshuang11", "双11", "雙11"},
    {"grvl_taoyan", "/:grvltaoyan", "讨厌", "討厭"},
    {"grvl_tianna", "/:grvltianna", "天哪", nullptr},
    {"grvl_wanan", "/:grvlwanan", "晚安", nullptr},
    {"grvl_xihuan", "/:grvlxihuan", "喜欢", "喜歡"},
    {"grvl_xinliku", "/:grvlxinliku", "心里苦", "心裡苦"},
    {"grvl_yao", "/:grvlyao", "咬", nullptr},
};

// "emoji": pictures are named after the characters' Unicode names, each word
// capitalised but the joining words a, of, in, on and but.
const EmojiEntryData kEmojiPack[] = {
    {"1F620", "/:ej1f620:", "Angry-Face"},
    {"1F47F", "/:ej1f47f:", "Imp"},
    {"1F627", "/:ej1F627:", "Anguished-Face"},
    {"1F630", "/:ej1f630:", "Face-With-Open-Mouth-And-Cold-Sweat"},
    {"1F632", "/:ej1f632:", "Astonished-Face"},
    {"1F601", "/:ej1f601:", "Grinning-Face-With-Smiling-Eyes"},
    {"1F921", "/:ej1f921:", "Clown-Face"},
    {"1F616", "/:ej1f616:", "Confounded-Face"},
    {"1F615", "/:ej1f615:", "Confused-Face"},
    {"1F920", "/:ej1f920:", "Face-With-Cowboy-Hat"},
    {"1F622", "/:ej1f622:", "Crying-Face"},
    {"1F61E", "/:ej1f61e:", "Disappointed-Face"},
    {"1F635", "/:ej1f635:", "Dizzy-Face"},
    {"1F613", "/:ej1f613:", "Face-With-Cold-Sweat"},
    {"1F924", "/:ej1f924:", "Drooling-Face"},
    {"1F611", "/:ej1f611:", "Expressionless-Face"},
    {"1F618", "/:ej1f618:", "Face-Throwing-a-Kiss"},
    {"1F60B", "/:ej1f60b:", "Face-Savouring-Delicious-Food"},
    {"1F631", "/:ej1f631:", "Face-Screaming-in-Fear"},
    {"1F915", "/:ej1f915:", "Face-With-Head-Bandage"},
    {"1F637", "/:ej1f637:", "Face-With-Medical-Mask"},
    {"1F62E", "/:ej1f62e:", "Face-With-Open-Mouth"},
    {"1F636", "/:ej1f636:", "Face-Without-Mouth"},
    {"1F644", "/:ej1f644:", "Face-With-Rolling-Eyes"},
    {"1F624", "/:ej1f624:", "Face-With-Look-of-Triumph"},
    {"1F602", "/:ej1f602:", "Face-With-Tears-of-Joy"},
    {"1F912", "/:ej1f912:", "Face-With-Thermometer"},
    {"1F61B", "/:ej1f61b:", "Face-With-Stuck-Out-Tongue"},
    {"1F628", "/:ej1f628:", "Fearful-Face"},
    {"1F633", "/:ej1f633:", "Flushed-Face"},
    {"2639", "/:ej2639:", "White-Frowning-Face"},
    {"1F626", "/:ej1f626:", "Frowning-Face-With-Open-Mouth"},
    {"1F62C", "/:ej1f62c:", "Grimacing-Face"},
    {"1F600", "/:ej1f600:", "Grinning-Face"},
    {"1F603", "/:ej1f603:", "Smiling-Face-With-Open-Mouth"},
    {"1F604", "/:ej1f604:", "Smiling-Face-With-Open-Mouth-And-Smiling-Eyes"},
    {"1F605", "/:ej1f605:", "Smiling-Face-With-Open-Mouth-And-Cold-Sweat"},
    {"1F606", "/:ej1f606:", "Smiling-Face-With-Open-Mouth-And-Tightly-Closed-Eyes"},
    {"1F917", "/:ej1f917:", "Hugging-Face"},
    {"1F62F", "/:ej1f62f:", "Hushed-Face"},
    {"1F617", "/:ej1f617:", "Kissing-Face"},
    {"1F61A", "/:ej1f61a:", "Kissing-Face-With-Closed-Eyes"},
    {"1F619", "/:ej1f619:", "Kissing-Face-With-Smiling-Eyes"},
    {"1F62D", "/:ej1f62d:", "Loudly-Crying-Face"},
    {"1F925", "/:ej1f925:", "Lying-Face"},
    {"1F911", "/:ej1f911:", "Money-Mouth-Face"},
    {"1F922", "/:ej1f922:", "Nauseated-Face"},
    {"1F913", "/:ej1f913:", "Nerd-Face"},
    {"1F610", "/:ej1f610:", "Neutral-Face"},
    {"1F614", "/:ej1f614:", "Pensive-Face"},
    {"1F623", "/:ej1f623:", "Persevering-Face"},
    {"1F621", "/:ej1f621:", "Pouting-Face"},
    {"1F60C", "/:ej1f60c:", "Relieved-Face"},
    {"1F923", "/:ej1f923:", "Rolling-on-The-Floor-Laughing"},
    {"1F625", "/:ej1f625:", "Disappointed-but-Relieved-Face"},
    {"1F634", "/:ej1f634:", "Sleeping-Face"},
    {"1F62A", "/:ej1f62a:", "Sleepy-Face"},
    {"1F641", "/:ej1f641:", "Slightly-Frowning-Face"},
    {"1F642", "/:ej1f642:", "Slightly-Smiling-Face"},
    {"263A", "/:ej263a:", "White-Smiling-Face"},
    {"1F607", "/:ej1f607:", "Smiling-Face-With-Halo"},
    {"1F60D", "/:ej1f60d:", "Smiling-Face-With-Heart-Shaped-Eyes"},
    {"1F608", "/:ej1f608:", "Smiling-Face-With-Horns"},
    {"1F60A", "/:ej1f60a:", "Smiling-Face-With-Smiling-Eyes"},
    {"1F60E", "/:ej1f60e:", "Smiling-Face-With-Sunglasses"},
    {"1F60F", "/:ej1f60f:", "Smirking-Face"},
    {"1F927", "/:ej1f927:", "Sneezing-Face"},
    {"1F61D", "/:ej1f61d:", "Face-With-Stuck-Out-Tongue-And-Tightly-Closed-Eyes"},
    {"1F914", "/:ej1f914:", "Thinking-Face"},
    {"1F62B", "/:ej1f62b:", "Tired-Face"},
    {"1F612", "/:ej1f612:", "Unamused-Face"},
    {"1F643", "/:ej1f643:", "Upside-Down-Face"},
    {"1F629", "/:ej1f629:", "Weary-Face"},
    {"1F609", "/:ej1f609:", "Winking-Face"},
    {"1F61C", "/:ej1f61c:", "Face-With-Stuck-Out-Tongue-And-Winking-Eye"},
    {"1F61F", "/:ej1f61f:", "Worried-Face"},
    {"1F910", "/:ej1f910:", "Zipper-Mouth-Face"},
    {"1F4AA", "/:ej1f4aa:", "Flexed-Biceps"},
    {"1F47B", "/:ej1f47b:", "Ghost"},
    {"1F44C", "/:ej1f44c:", "Ok-Hand-Sign"},
    {"1F389", "/:ej1f389:", "Party-Popper"},
    {"1F64F", "/:ej1f64f", "Person-With-Folded-Hands"},
    {"1F381", "/:ej1f381:", "Wrapped-Present"},
    {"1F44d", "/:ej1f44d:", "Thumbs-Up-Sign"},
};

// Where the description stands in an entry: the default and mascot packs
// write the pictures first, the classic, dragonBall and smallLion packs the
// description first.
enum class MemberOrder { PicturesFirst, ExplainFirst };
// Chooses which description buildPack writes. Traditional takes explainTraditional where it is
// set; Simplified always takes explain.
enum class Script { Simplified, Traditional };

// Binds a table to its row count and member order, so buildPack can walk any of the five picture
// tables the same way.
struct PackData
{
    // Points at the table's first row. The tables are namespace-scope arrays, so the pointer stays
    // valid for the whole run.
    const EmoticonEntryData *entries;
    std::size_t count;
    // Member order used for every object written from this table.
    MemberOrder order;
};

// std::size counts the rows at compile time: 67 for the default table (43 faces, 8 gestures, 16
// things). Adding or removing a row therefore needs no other change.
const PackData kDefault { kDefaultPack, std::size(kDefaultPack), MemberOrder::PicturesFirst };
// The classic table runs from picture "0_weixiao" to "139_qingwa", 140 rows in all.
const PackData kClassic { kClassicPack, std::size(kClassicPack), MemberOrder::ExplainFirst };
const PackData kDragonBall { kDragonBallPack, std::size(kDragonBallPack), MemberOrder::ExplainFirst };
const PackData kSmallLion { kSmallLionPack, std::size(kSmallLionPack), MemberOrder::ExplainFirst };
// Only these five descriptors exist, so buildPack serves these five tables; emoji goes through its
// own builder because its rows have another struct.
const PackData kGrvl { kGrvlPack, std::size(kGrvlPack), MemberOrder::PicturesFirst };

// Builds one "key":"value" member. The key is written as given, without escaping; every caller
// here passes a fixed ASCII literal. Characters other than backslash and quote, the Chinese
// descriptions among them, pass through as they are.
QString jsonMember(const char *key, const QString &value)
{
    QString escaped = value;
    // Backslashes are doubled before quotes are escaped. In the other order, the backslash added
    // before each quote would itself be doubled, turning a"b into a\\"b instead of a\"b. None of
    // the table texts holds either character.
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + QLatin1String(key) + QLatin1String("\":\"") + escaped + QLatin1Char('"');
}

// Joins ready members into one object in the order given, with no spaces; an empty list gives {}.
QString jsonObject(const QStringList &members)
{
    return QLatin1Char('{') + members.join(QLatin1Char(',')) + QLatin1Char('}');
}

// Wraps the row objects in the pack's outer shape; with no rows the result is {"emoticons":[]}, so
// a pack text is never empty.
QString packText(const QStringList &entries)
{
    return QLatin1String("{\"emoticons\":[") + entries.join(QLatin1Char(',')) + QLatin1String("]}");
}

// Writes one object per row of pack, in table order, and returns the whole pack text.
QString buildPack(const PackData &pack, Script script)
{
    QStringList entries;
    // Indexes by count rather than a range loop, because PackData holds a pointer, not an array.
    for (std::size_t i = 0; i < pack.count; ++i) {
        const EmoticonEntryData &entry = pack.entries[i];
        // The picture names are ASCII; fromUtf8 is needed below for the Chinese descriptions.
        const QString picture = QString::fromUtf8(entry.picture);
        // Traditional with a traditional form set takes that form, otherwise explain. For dizzy in
        // the default pack, Traditional writes "暈" and Simplified "晕". Smile has no traditional
        // form, so it writes "微笑" either way.
        const char *explain = script == Script::Traditional && entry.explainTraditional
                                  ? entry.explainTraditional
                                  : entry.explain;
        // All four members are built first, so the two orders below differ only in how they
        // arrange them.
        const QString stillMember = jsonMember("showimage", picture + QLatin1String(".png"));
        const QString imageMember = jsonMember("image", picture + QLatin1String(".gif"));
        const QString shortcutMember = jsonMember("shortcut", QString::fromUtf8(entry.shortcut));
        const QString explainMember = jsonMember("explain", QString::fromUtf8(explain));
        // Default's first row gives
        // {"showimage":"zelk_small_a001_smile.png","image":"zelk_small_a001_smile.gif","shortcut":"/:wx","explain":"微笑"}.
        // Classic's first row gives
        // {"explain":"微笑","image":"0_weixiao.gif","shortcut":"/:qwx","showimage":"0_weixiao.png"}.
        // In both orders, image and shortcut stay in the middle.
        entries << (pack.order == MemberOrder::PicturesFirst
                        ? jsonObject({ stillMember, imageMember, shortcutMember, explainMember })
                        : jsonObject({ explainMember, imageMember, shortcutMember, stillMember }));
    }
    return packText(entries);
}

// The emoji pack has no descriptions and one picture for both members, so its
// three texts are the same.
QString buildEmojiPack()
{
    QStringList entries;
    // Rows are written in table order, not sorted by code point.
    for (const EmojiEntryData &entry : kEmojiPack) {
        // The same ".png" name fills both showimage and image.
        const QString picture = QString::fromUtf8(entry.picture) + QLatin1String(".png");
        // Members go showimage, image, shortcode, shortcut. The first row gives
        // {"showimage":"Angry-Face.png","image":"Angry-Face.png","shortcode":"1F620","shortcut":"/:ej1f620:"}.
        // No explain member is written.
        entries << jsonObject({ jsonMember("showimage", picture), jsonMember("image", picture),
                                jsonMember("shortcode", QString::fromUtf8(entry.shortcode)),
                                jsonMember("shortcut", QString::fromUtf8(entry.shortcut)) });
    }
    return packText(entries);
}

} // namespace

// Each constant is given the builder call for its text. The plain name and its _2 make the same
// simplified call, so they hold equal text; _3 makes the traditional call.
const CLazyText EMOTICON_JSON_DEFAULT([] { return buildPack(kDefault, Script::Simplified); });
// Same call as EMOTICON_JSON_DEFAULT, hence the same text.
const CLazyText EMOTICON_JSON_DEFAULT_2([] { return buildPack(kDefault, Script::Simplified); });
// Traditional descriptions; the pictures and shortcuts match the two texts above.
const CLazyText EMOTICON_JSON_DEFAULT_3([] { return buildPack(kDefault, Script::Traditional); });
// The classic trio follows the same pattern: simplified, simplified again, then traditional.
const CLazyText EMOTICON_JSON_CLASSIC([] { return buildPack(kClassic, Script::Simplified); });
const CLazyText EMOTICON_JSON_CLASSIC_2([] { return buildPack(kClassic, Script::Simplified); });
const CLazyText EMOTICON_JSON_CLASSIC_3([] { return buildPack(kClassic, Script::Traditional); });
// dragonBall trio, built the same way as the trios above.
const CLazyText EMOTICON_JSON_DRAGONBALL([] { return buildPack(kDragonBall, Script::Simplified); });
const CLazyText EMOTICON_JSON_DRAGONBALL_2([] { return buildPack(kDragonBall, Script::Simplified); });
const CLazyText EMOTICON_JSON_DRAGONBALL_3([] { return buildPack(kDragonBall, Script::Traditional); });
// smallLion trio, built the same way.
const CLazyText EMOTICON_JSON_SMALLLION([] { return buildPack(kSmallLion, Script::Simplified); });
const CLazyText EMOTICON_JSON_SMALLLION_2([] { return buildPack(kSmallLion, Script::Simplified); });
const CLazyText EMOTICON_JSON_SMALLLION_3([] { return buildPack(kSmallLion, Script::Traditional); });
// Mascot pack trio, built the same way.
const CLazyText EMOTICON_JSON_GRVL([] { return buildPack(kGrvl, Script::Simplified); });
const CLazyText EMOTICON_JSON_GRVL_2([] { return buildPack(kGrvl, Script::Simplified); });
const CLazyText EMOTICON_JSON_GRVL_3([] { return buildPack(kGrvl, Script::Traditional); });
// The emoji builder takes no script, so all three emoji constants get the same function and hold
// the same text.
const CLazyText EMOTICON_JSON_EMOJI(buildEmojiPack);
const CLazyText EMOTICON_JSON_EMOJI_2(buildEmojiPack);
const CLazyText EMOTICON_JSON_EMOJI_3(buildEmojiPack);

// Returns the text for an exact, case-sensitive pack name. "dragonBall" matches, while
// "dragonball" or any unlisted name gives an empty QString. Only the first constant of each trio
// is reachable here, so the result always has simplified descriptions.
QString builtinEmoticonPackJson(const QString &packName)
{
    // A function-local static, built on the first call. It holds references, so the table copies
    // none of the texts.
    static const struct
    {
        const char *name;
        // Refers to one of the namespace-scope constants above; it is converted to QString on
        // return.
        const CLazyText &firstText;
    } kPacks[] = {
        { "default", EMOTICON_JSON_DEFAULT },     { "classic", EMOTICON_JSON_CLASSIC },
        { "dragonBall", EMOTICON_JSON_DRAGONBALL }, { "smallLion", EMOTICON_JSON_SMALLLION },
        { "emotiongrvl", EMOTICON_JSON_GRVL },    { "emoji", EMOTICON_JSON_EMOJI },
    };
    // Linear search over the six names in the order listed.
    for (const auto &pack : kPacks) {
        if (packName == QLatin1String(pack.name))
            return pack.firstText;
    }
    // Every pack text holds at least {"emoticons":[]}, so an empty result can only mean an unknown
    // name.
    return QString();
}
