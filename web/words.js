// The page's own words in English and Simplified Chinese. English is the
// key of each entry, as the page writes it, {1}, {2}... standing for the
// values put in; a text the table lacks stays English. The language is the
// browser's (navigator.languages) until the reader picks one on the page,
// which the tab then keeps for the session.
export const pageLanguages = { en: 'English', zh: '中文' };

const chinese = {
  // The page as index.html writes it.
  'coincidence — index of coincidence per period': 'coincidence — 逐周期重合指数',
  'The index of coincidence of a ciphertext per period, the key length of a periodic cipher (Vigenère, Beaufort, Gronsfeld, Porta, autokey and others), its key and the text deciphered. Everything runs on this page: nothing is sent anywhere.':
    '逐周期计算密文的重合指数，求周期密码（维吉尼亚、博福特、格龙斯费尔德、波尔塔、自动密钥等）的密钥长度、密钥以及解密后的文本。一切都在本页面中运行：不会向任何地方发送数据。',
  'Language': '语言',
  'none stands out among them': '其中没有一种明显胜出',
  'the language sample': '语言样本',
  'Text': '文本',
  'Paste a ciphertext': '粘贴密文',
  'or': '或',
  'Choose a file…': '选择文件…',
  'or drop one here.': '或将文件拖放到这里。',
  'File:': '文件：',
  'Use the pasted text instead': '改用粘贴的文本',
  'Reading': '读取',
  'Letters only': '只看字母',
  '(a–z count as A–Z, every other byte is dropped)': '（a–z 当作 A–Z 计数，其他字节一律丢弃）',
  'Periods 1 to': '周期 1 到',
  'Kasiski’s examination': '卡西斯基试验',
  '(the repeated sequences of letters, their distances and the periods that divide them)':
    '（重复的字母序列、它们的距离以及整除这些距离的周期）',
  'Key': '密钥',
  'Find the key length, the key and a preview': '求密钥长度、密钥和预览',
  'Cipher': '密码',
  '(auto: every cipher tried, the likeliest named)': '（auto：尝试所有密码，给出最可能的一种）',
  'Key for period': '指定周期的密钥',
  'the verdict': '自动判断',
  'Crib': '已知明文',
  'none': '无',
  '(a word known to stand in the plaintext, place unknown; letters only)': '（已知出现在明文中、位置未知的一个单词；只限字母）',
  'Known key': '已知密钥',
  'Mixed alphabet': '混合字母表',
  '(the keyword of a keyed alphabet, or two as WORD,WORD for quagmire4)':
    '（带密钥字母表的关键词；quagmire4 用 WORD,WORD 两个）',
  'Language sample': '语言样本',
  'English': '英语',
  '(a plain text in your language; English by default)': '（一段你的语言的明文；默认为英语）',
  'Analyse': '分析',
  'Cancel': '取消',
  'Reading the file': '正在读取文件',
  'Results for': '结果：',
  'Plaintext': '明文',
  'Copy plaintext': '复制明文',
  'Download plaintext': '下载明文',
  'Download JSON': '下载 JSON',
  'Copy report': '复制报告',
  'The average of each period\'s column values': '每个周期各列数值的平均值',
  'The value of every column': '每一列的数值',
  'Values near the language\'s (about 0.066 for English) mean columns of one alphabet; near 1/26 ≈ 0.0385, mixed alphabets or random letters. The key length is the smallest period whose columns each read as one alphabet.':
    '接近该语言的值（英语约为 0.066）表示各列属于同一个字母表；接近 1/26 ≈ 0.0385 表示混合字母表或随机字母。密钥长度是各列都像单一字母表的最小周期。',

  // The form's limits, as the module tells them.
  '(1 to {1})': '（1 到 {1}）',
  '(empty: the key length is found; 1 to {1}: the key for that period)': '（留空：自动求密钥长度；1 到 {1}：该周期的密钥）',
  '(the text deciphered with this key, nothing sought: letters; digits for gronsfeld; at most {1})':
    '（用这个密钥解密，不作搜索：字母；gronsfeld 用数字；最多 {1} 个）',
  '{1} ({2} bytes)': '{1}（{2} 字节）',

  // Messages.
  'Periods': '周期',
  '{1}: a whole number from 1 to {2}, not “{3}”': '{1}：应为 1 到 {2} 的整数，而不是“{3}”',
  '{1}: a whole number from 1 to {2}, or empty, not “{3}”': '{1}：应为 1 到 {2} 的整数或留空，而不是“{3}”',
  'The text is empty: there is nothing to count.': '文本为空：没有可计数的内容。',
  'This looks like UTF-16 text: each letter is two bytes, one of them zero, so every period is seen doubled. Save the text as UTF-8 (or ASCII) and read it again.':
    '这似乎是 UTF-16 文本：每个字母占两个字节，其中一个为零，因此每个周期都会显得加倍。请把文本另存为 UTF-8（或 ASCII）后重新读取。',
  'This looks like a binary file, not a text: its bytes are counted as they stand, and only the bytes A–Z are letters.':
    '这似乎是二进制文件而不是文本：按原样计数其字节，只有字节 A–Z 算作字母。',
  'No letters A–Z in this text: there are no coincidences to count.': '此文本中没有字母 A–Z：没有可计数的重合。',
  'Read as it is, lower-case letters do not count: try “Letters only”.': '按原样读取时小写字母不计数：请尝试“只看字母”。',
  'Reading {1}…': '正在读取 {1}…',
  'Cancelled: {1}.': '已取消：{1}。',
  'you cancelled': '你取消了分析',
  'another text was started': '另一段文本已开始分析',
  'The language sample “{1}” has no letters to learn the language from: choose another sample, or forget it.':
    '语言样本“{1}”中没有可用来学习该语言的字母：请选择其他样本，或不用它。',
  'The page ran out of memory while counting {1}.': '计数 {1} 时页面内存不足。',
  '{1} could not be read: {2}.': '无法读取 {1}：{2}。',
  'The analysis failed: {1}.': '分析失败：{1}。',
  'The page could not start its worker: {1}': '页面无法启动其工作线程：{1}',
  'Done: {1}, {2} bytes.': '完成：{1}，{2} 字节。',
  '{1} characters, {2} letters A–Z ({3}), periods 1 to {4}. On the command line: {5}':
    '{1} 个字符，{2} 个字母 A–Z（{3}），周期 1 到 {4}。命令行：{5}',
  'letters only': '只看字母',
  'read as it is': '按原样读取',
  'language sample': '语言样本',
  'Report copied.': '报告已复制。',
  'The browser would not copy: select the table instead.': '浏览器不允许复制：请改为选中表格。',
  'Plaintext saved.': '明文已保存。',
  'Plaintext copied.': '明文已复制。',
  'The browser would not copy: select the plaintext instead.': '浏览器不允许复制：请改为选中明文。',

  // The key, as the command line's key lines say it.
  'column coincidence {1} sigma above random letters': '各列重合指数高于随机字母 {1} sigma',
  'column coincidence {1} sigma below random letters': '各列重合指数低于随机字母 {1} sigma',
  'n-gram probability {1}': 'n 元语法概率 {1}',
  'A key longer than {1} letters could explain the table: try {2} periods.': '比 {1} 个字母更长的密钥可能解释这张表：请尝试 {2} 个周期。',
  'Scan {1} periods': '扫描 {1} 个周期',
  'The text reads as {1} with key length {2}.': '该文本读来像密钥长度为 {2} 的 {1}。',
  'Try {1}': '尝试 {1}',
  'Most characters are not A–Z.': '大多数字符不是 A–Z。',
  'key length: no period from 1 to {1} stands out': '密钥长度：1 到 {1} 之间没有突出的周期',
  'Period (given)': '周期（指定）',
  'How sure': '可信程度',
  'Key length': '密钥长度',
  'n-gram probability {1}; {2}': 'n 元语法概率 {1}；{2}',
  '{1} (the likeliest of every cipher)': '{1}（所有密码中最可能的一种）',
  '{1} (keyword {2})': '{1}（关键词 {2}）',
  'Plain alphabet': '明文字母表',
  'Cipher alphabet': '密文字母表',
  '"{1}" at letter {2}': '"{1}" 位于第 {2} 个字母',
  '"{1}" fits nowhere': '"{1}" 无处可放',
  '"{1}" fits at {2} places': '"{1}" 可放在 {2} 处',
  'Preview': '预览',
  'The first {1} characters of {2}, as counted, deciphered.': '按计数的方式解密了 {2} 个字符中的前 {1} 个。',
  'The whole text, as counted, deciphered.': '按计数的方式解密了整个文本。',
  'repeated sequences: {1} of 3 or more letters': '重复序列：{1} 个长度为 3 个或更多字母的序列',
  'repeated sequences: {1} of 3 or more letters in the first {2} characters':
    '重复序列：前 {2} 个字符中有 {1} 个长度为 3 个或更多字母的序列',
  '  {1} at {2} and {3}, distance {4}': '  {1} 位于 {2} 和 {3}，距离 {4}',
  'periods dividing their distances:{1}': '整除其距离的周期：{1}',

  // The chart and the table.
  'Average per period': '每个周期的平均值',
  'Bars for periods 1 to {1}; random letters at {2}, {3} at {4}.': '周期 1 到 {1} 的条形；随机字母为 {2}，{3}为 {4}。',
  'Key length {1}.': '密钥长度 {1}。',
  'period {1}: {2}': '周期 {1}：{2}',
  'period': '周期',
  'random': '随机',
  'key length {1}': '密钥长度 {1}',
  'average': '平均',
  'period {1}, the key length': '周期 {1}，即密钥长度',
};

const tables = { zh: chinese };
const remembered = 'coincidence.language';
let current = 'en';

// The first of the browser's languages the page has: English, or Simplified
// Chinese (zh, zh-CN, zh-SG, zh-Hans; not Traditional Chinese).
export function browserLanguage(languages) {
  for (const tag of languages || []) {
    const parts = String(tag).toLowerCase().split(/[-_]/);
    if (parts[0] === 'en') return 'en';
    if (parts[0] === 'zh' && !parts.slice(1).some((p) => ['tw', 'hk', 'mo', 'hant'].includes(p))) return 'zh';
  }
  return 'en';
}

// The language picked on the page this session, else the browser's.
export function startLanguage() {
  let picked = null;
  try {
    picked = sessionStorage.getItem(remembered);
  } catch (error) {
    // No storage (a page opened from disk in some browsers): the browser's.
  }
  return picked in pageLanguages ? picked : browserLanguage(navigator.languages);
}

export function pageLanguage() {
  return current;
}

// Makes `language` the page's, remembered for the session when `keep`.
export function setPageLanguage(language, keep) {
  current = language in pageLanguages ? language : 'en';
  if (keep) {
    try {
      sessionStorage.setItem(remembered, current);
    } catch (error) {
      // Not remembered, still used.
    }
  }
}

// `english` in the page's language, with the values in place of {1}, {2}...
export function t(english, ...values) {
  const form = (tables[current] && tables[current][english]) || english;
  return form.replace(/\{(\d+)\}/g, (whole, n) => (n >= 1 && n <= values.length ? String(values[n - 1]) : whole));
}

// The texts of index.html as it was loaded: each text node and each
// attribute that a reader sees, with its English, so that they can be said
// again in another language.
const staticTexts = [];

export function collectPageTexts(root) {
  const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const english = node.nodeValue.replace(/\s+/g, ' ').trim();
    if (english && english in chinese && !node.parentElement.closest('script, style')) {
      const [, before, after] = /^(\s*)[\s\S]*?(\s*)$/.exec(node.nodeValue);
      staticTexts.push({ node, english, before, after });
    }
  }
  for (const attribute of ['placeholder', 'aria-label', 'title']) {
    for (const element of root.querySelectorAll(`[${attribute}]`)) {
      const english = element.getAttribute(attribute);
      if (english in chinese) staticTexts.push({ element, attribute, english });
    }
  }
}

export function sayPageTexts() {
  for (const text of staticTexts) {
    if (text.node) text.node.nodeValue = text.before + t(text.english) + text.after;
    else text.element.setAttribute(text.attribute, t(text.english));
  }
  document.documentElement.lang = current === 'zh' ? 'zh-CN' : 'en';
  document.title = t('coincidence — index of coincidence per period');
}
