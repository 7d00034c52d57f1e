// Search over the word index of the help pages (words.js, written when the
// program is built): works from local files, without a server.
function helpTerms(query) {
  var terms = [];
  var re = /"([^"]+)"|(\S+)/g, m;
  while ((m = re.exec(query.toLowerCase())) !== null) {
    var t = (m[1] || m[2]).replace(/\s+/g, " ").trim();
    if (t) terms.push(t);
  }
  return terms;
}

function helpFind(query) {
  var terms = helpTerms(query);
  if (!terms.length) return [];
  var hits = [];
  for (var i = 0; i < helpWords.length; i++) {
    var p = helpWords[i], title = p.title.toLowerCase(), score = 0, all = true;
    for (var j = 0; j < terms.length; j++) {
      var inTitle = title.indexOf(terms[j]) >= 0, times = p.text.split(terms[j]).length - 1;
      if (!inTitle && !times) { all = false; break; }
      score += (inTitle ? 10 : 0) + times;
    }
    if (all) hits.push({page: p, score: score, at: p.text.indexOf(terms[0])});
  }
  hits.sort(function (a, b) { return b.score - a.score || a.page.title.localeCompare(b.page.title); });
  return hits;
}

function helpShow(query) {
  var list = document.getElementById("results");
  var summary = document.getElementById("summary");
  while (list.firstChild) list.removeChild(list.firstChild);
  var hits = helpFind(query);
  summary.textContent = hits.length ? hits.length + " page(s) found." : "No page contains " + query + ".";
  for (var i = 0; i < hits.length; i++) {
    var li = document.createElement("li"), a = document.createElement("a"), where = document.createElement("div");
    a.href = hits[i].page.page;
    a.textContent = hits[i].page.title;
    where.className = "where";
    var from = Math.max(0, hits[i].at - 60);
    where.textContent = (from > 0 ? "..." : "") + hits[i].page.text.substr(from, 160) + "...";
    li.appendChild(a);
    li.appendChild(where);
    list.appendChild(li);
  }
}

window.addEventListener("DOMContentLoaded", function () {
  var box = document.getElementById("query");
  var q = new URLSearchParams(window.location.search).get("q");
  if (q) { box.value = q; helpShow(q); }
  document.getElementById("form").addEventListener("submit", function (e) {
    e.preventDefault();
    helpShow(box.value);
  });
});
